/*
 * Finds the UI element under a pointer and ties the pointer to the widget that accepts the press.
 * A press runs hitTest, which walks the canvases and their object trees front to back, and stores
 * a Capture under the pointer's id. Moves and releases use that capture instead of testing again,
 * so a widget keeps receiving a drag that has left its rectangle. Canvas sizes have to be set
 * before a hit test, since layout depends on them.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"

namespace hb {

namespace {

// False just for an enabled group with blocksRaycasts off; having no group, or a disabled one,
// counts as blocking. On false, visit skips the whole subtree, so a group further down cannot opt
// back in.
bool ownGroupBlocks(const Object& o) {
  auto* g = o.getComponent<CanvasGroup>();
  return !(g && g->enabled() && !g->blocksRaycasts);
}

// A widget without a raycast graphic is still hit if its handler accepts its bare rectangle.
bool isHitTarget(const Object& o) {
  for (auto& c : o.components()) {
    if (c->destroyed() || !c->enabled()) continue;
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->raycastTarget) return true;
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->hitByRect()) return true;
  }
  return false;
}

// Reverse draw order: children after their parent, later siblings over earlier ones.
Object* visit(Object& o, Vec2 p, Vec2 screen) {
  if (!o.activeInHierarchy()) return nullptr;
  if (!ownGroupBlocks(o)) return nullptr;
  bool inside = RectTransform::layoutOf(o, screen).rect.contains(p);
  bool clips = o.getComponent<ScrollView>() != nullptr;
  // Children may overhang their parent, so they are tested even when the point is outside it. A
  // scroll view is the exception: content beyond its viewport must not take presses.
  if (inside || !clips) {
    auto& kids = o.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if (Object* hit = visit(**it, p, screen)) return hit;
  }
  if (inside && o.getComponent<RectTransform>() && isHitTarget(o)) return &o;
  return nullptr;
}

std::vector<Canvas*> canvasesTopFirst(Scene& scene) {
  std::vector<Canvas*> all;
  // Nested canvases are left out because visit reaches them through their root; listing them too
  // would test them twice.
  for (Canvas* c : scene.findObjectsOfType<Canvas>())
    if (!c->object().parent() || !c->object().parent()->getComponentInParent<Canvas>())
      all.push_back(c);
  // Sorting upward and then reversing also reverses ties, so the later found canvas comes first:
  // A(0), B(1), C(0) sorts to A, C, B and ends as B, C, A.
  std::stable_sort(all.begin(), all.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::reverse(all.begin(), all.end());
  return all;
}

void fillEvent(PointerEvent& e, int id, Vec2 screen, Canvas* c) {
  e.pointerId = id;
  e.screen = screen;
  e.canvas = c;
  e.position = c ? c->screenToCanvas(screen) : screen;
}

}  // namespace

void UiEventSystem::setScreenSize(Scene& scene, Vec2 size) {
  // Every frame over every component: compare the exact type, far cheaper than a cast that
  // fails for all the others.
  const TypeInfo& canvas = Canvas::staticType();
  for (Component* c : scene.components())
    if (c && &c->typeInfo() == &canvas) static_cast<Canvas*>(c)->setScreenSize(size);
}

std::optional<UiEventSystem::Hit> UiEventSystem::hitTest(Scene& scene, Vec2 screen) {
  for (Canvas* c : canvasesTopFirst(scene)) {
    Vec2 p = c->screenToCanvas(screen);
    Object* hit = visit(c->object(), p, c->screenSize());
    if (!hit) continue;
    Hit h;
    h.object = hit;
    h.canvas = c;
    h.position = p;
    // Climbs from the hit to the nearest enabled handler, so a press on a button's label reaches
    // the button. The canvas object is the last one searched; if none is found, handler stays null
    // and the hit still blocks.
    for (Object* o = hit; o && !h.handler; o = o->parent()) {
      for (auto& comp : o->components()) {
        if (comp->destroyed() || !comp->enabled()) continue;
        if (auto* ph = dynamic_cast<PointerHandler*>(comp.get())) {
          h.handler = ph;
          h.handlerComponent = comp.get();
          break;
        }
      }
      if (o == &c->object()) break;
    }
    return h;
  }
  return std::nullopt;
}

bool UiEventSystem::pointerDown(Scene& scene, int id, Vec2 screen) {
  auto hit = hitTest(scene, screen);
  if (!hit) return false;
  Capture cap;
  cap.start = hit->position;
  if (hit->handler && CanvasGroup::allowsInteraction(hit->handlerComponent->object())) {
    PointerEvent e;
    fillEvent(e, id, screen, hit->canvas);
    if (hit->handler->onPointerDown(e)) {
      cap.widget = hit->handlerComponent;
      cap.handler = hit->handler;
    }
  }
  // Stored even when no widget took the press, so this pointer's moves and release are consumed as
  // well.
  captures_[id] = cap;
  return true;
}

bool UiEventSystem::pointerMove(Scene& scene, int id, Vec2 screen) {
  auto it = captures_.find(id);
  if (it == captures_.end()) return false;
  Capture& cap = it->second;
  if (!cap.live()) return true;
  Component* w = cap.widget.get();
  // A widget disabled during the press gets one cancel. The emptied capture stays in the map and
  // swallows the pointer until release.
  if (!w->isActiveAndEnabled()) {
    cap.handler->onPointerCancel();
    cap = Capture{{}, nullptr, cap.start};
    return true;
  }
  Canvas* canvas = w->object().getComponentInParent<Canvas>();
  PointerEvent e;
  fillEvent(e, id, screen, canvas);
  // A press on a button or toggle inside a scroll view that turns into a drag scrolls instead.
  if (!dynamic_cast<ScrollView*>(w) && (dynamic_cast<Button*>(w) || dynamic_cast<Toggle*>(w))) {
    if (auto* sv = w->object().getComponentInParent<ScrollView>(false);
        sv && sv->isActiveAndEnabled() && (e.position - cap.start).length() > sv->dragThreshold) {
      // The button is cancelled first so that the release cannot click it. The scroll view then
      // gets a press at the original start point, and the drag sent below carries the current
      // position, so the distance already moved is not lost.
      cap.handler->onPointerCancel();
      PointerEvent s = e;
      s.position = cap.start;
      sv->onPointerDown(s);
      cap.widget = sv;
      cap.handler = sv;
    }
  }
  cap.handler->onPointerDrag(e);
  return true;
}

bool UiEventSystem::pointerUp(Scene& scene, int id, Vec2 screen) {
  auto it = captures_.find(id);
  if (it == captures_.end()) return false;
  // Copied and erased before the handler runs, so holds() is already false inside it and changes
  // it makes to the captures cannot affect this release.
  Capture cap = it->second;
  captures_.erase(it);
  if (!cap.live()) return true;
  Component* w = cap.widget.get();
  if (!w->isActiveAndEnabled()) {
    cap.handler->onPointerCancel();
    return true;
  }
  Canvas* canvas = w->object().getComponentInParent<Canvas>();
  PointerEvent e;
  fillEvent(e, id, screen, canvas);
  auto* rt = w->getComponent<RectTransform>();
  // Tested at the release point, which lets a widget ignore a press that was dragged off it.
  // Without a RectTransform the release counts as outside.
  bool inside = rt && rt->rect().contains(e.position);
  cap.handler->onPointerUp(e, inside);
  return true;
}

void UiEventSystem::cancelAll() {
  for (auto& [id, cap] : captures_)
    if (cap.live()) cap.handler->onPointerCancel();
  captures_.clear();
}

}  // namespace hb
