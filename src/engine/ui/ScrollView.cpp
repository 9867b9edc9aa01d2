/*
 * Scrolls a content element by adding a clamped offset to its rest position. Start and drags both
 * go through setScrollOffset, which measures the current layout, clamps, and then writes the
 * content's anchoredPosition. The rest position is captured before the first such write, and later
 * outside changes to anchoredPosition are overwritten.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/Object.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"

namespace hb {

HB_REGISTER(ScrollView)

void ScrollView::describe(Describe<ScrollView>& d) {
  d.field("content", &ScrollView::content)
      .field("horizontal", &ScrollView::horizontal)
      .field("vertical", &ScrollView::vertical)
      .field("dragThreshold", &ScrollView::dragThreshold)
      .field("scrollOffset", &ScrollView::scrollOffset);
}

void ScrollView::onStart() {
  if (RectTransform* c = content.get()) {
    // The content's position is taken to include the offset already: y 150 with offset 30 rests at
    // 120.
    rest_ = c->anchoredPosition - scrollOffset;
    haveRest_ = true;
  }
  setScrollOffset(scrollOffset);
}

Vec2 ScrollView::maxScroll() const {
  auto* view = getComponent<RectTransform>();
  RectTransform* c = content.get();
  if (!view || !c) return {};
  auto vl = RectTransform::layoutOf(object());
  auto cl = RectTransform::layoutOf(c->object());
  Vec2 csize = cl.rect.size();
  // A grid content is as large as its cells, whatever its own rectangle says.
  if (auto* g = c->getComponent<GridLayout>()) {
    // The grid measures in unscaled units, so the width is divided by the scale here and the
    // result multiplied back below.
    Vec2 p = g->preferredSize(cl.rect.w / std::max(cl.scale.x, 1e-4f));
    csize = {std::max(csize.x, p.x * cl.scale.x), std::max(csize.y, p.y * cl.scale.y)};
  }
  float sx = std::max(vl.scale.x, 1e-4f), sy = std::max(vl.scale.y, 1e-4f);
  // Content 1000 high in a view 400 high at scale 1 allows y up to 600; content that fits allows
  // 0.
  return {-std::max(0.0f, (csize.x - vl.rect.w) / sx), std::max(0.0f, (csize.y - vl.rect.h) / sy)};
}

void ScrollView::setScrollOffset(Vec2 o) {
  Vec2 m = maxScroll();
  scrollOffset = {horizontal ? clampf(o.x, m.x, 0) : 0, vertical ? clampf(o.y, 0, m.y) : 0};
  apply();
}

void ScrollView::apply() {
  RectTransform* c = content.get();
  if (!c) return;
  if (!haveRest_) {
    rest_ = c->anchoredPosition;
    haveRest_ = true;
  }
  c->anchoredPosition = rest_ + scrollOffset;
}

bool ScrollView::onPointerDown(const PointerEvent& e) {
  last_ = e.position;
  return true;
}

void ScrollView::onPointerDrag(const PointerEvent& e) {
  auto l = RectTransform::layoutOf(object());
  Vec2 d = e.position - last_;
  // Tracking each event makes the movement relative, so after dragging past a limit, turning back
  // moves the content at once.
  last_ = e.position;
  setScrollOffset(scrollOffset +
                  Vec2{d.x / std::max(l.scale.x, 1e-4f), d.y / std::max(l.scale.y, 1e-4f)});
}

}  // namespace hb
