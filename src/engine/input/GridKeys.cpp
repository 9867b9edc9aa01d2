/*
 * Steps a selection through a grid's cells from arrow keys and d-pads. No index is stored:
 * onUpdate turns a press into a step, selected() reads the current cell back from the visible
 * marker, and select() presses the target's button and scrolls to it. The marker therefore has to
 * be shown by whatever the button press sets off, or the next step starts from the old place.
 */
#include "engine/input/GridKeys.h"

#include <algorithm>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace hb {

HB_REGISTER(GridKeys)

void GridKeys::describe(Describe<GridKeys>& d) {
  d.field("grid", &GridKeys::grid)
      .field("scroll", &GridKeys::scroll)
      .field("marker", &GridKeys::marker)
      .field("player", &GridKeys::player);
  d.method("select", &GridKeys::select);
}

namespace {
// Both selected() and select() index this list, so they agree on numbering; hidden children and
// those without a RectTransform take no index.
std::vector<Object*> cells(const GridLayout& g) {
  std::vector<Object*> out;
  for (const auto& c : g.object().children())
    if (c->activeSelf() && c->getComponent<RectTransform>()) out.push_back(c.get());
  return out;
}
}  // namespace

int GridKeys::selected() const {
  if (!grid) return -1;
  std::vector<Object*> list = cells(*grid);
  for (size_t i = 0; i < list.size(); ++i)
    if (Object* m = list[i]->find(marker); m && m->activeSelf()) return static_cast<int>(i);
  return -1;
}

void GridKeys::select(int index) {
  if (!grid) return;
  std::vector<Object*> list = cells(*grid);
  if (list.empty()) return;
  // With 10 cells in 4 columns, Down from 8 asks for 12 and lands on 9.
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  Object* cell = list[index];
  if (Button* b = cell->getComponent<Button>()) b->Press();
  ScrollView* view = scroll.get();
  if (!view) return;
  auto vl = RectTransform::layoutOf(view->object());
  Rect r = RectTransform::layoutOf(*cell).rect;
  // Rects are divided by the view's scale to get offset units: a cell 80 past the top at scale 2
  // changes the offset by 40. The floor avoids dividing by zero.
  float sy = std::max(vl.scale.y, 1e-4f), sx = std::max(vl.scale.x, 1e-4f);
  Vec2 o = view->scrollOffset;
  // Canvas y grows upward; a positive offset moves the content up.
  if (r.y + r.h > vl.rect.y + vl.rect.h) o.y -= (r.y + r.h - vl.rect.y - vl.rect.h) / sy;
  if (r.y < vl.rect.y) o.y += (vl.rect.y - r.y) / sy;
  if (r.x < vl.rect.x) o.x += (vl.rect.x - r.x) / sx;
  if (r.x + r.w > vl.rect.x + vl.rect.w) o.x -= (r.x + r.w - vl.rect.x - vl.rect.w) / sx;
  view->setScrollOffset(o);
}

bool GridKeys::pressed(int key, int pad) const {
  InputSystem* in = InputSystem::of(scene());
  if (!in) return false;
  if (in->keyPressed(static_cast<Key>(key))) return true;
  auto b = static_cast<PadButton>(pad);
  if (player > 0) return in->padPressed(player, b);
  for (int p = 1; p <= 8; ++p)
    if (in->padPressed(p, b)) return true;
  return false;
}

void GridKeys::onUpdate() {
  if (!grid || !grid->object().activeInHierarchy()) return;
  int step = 0;
  int columns = 1;
  {
    auto l = RectTransform::layoutOf(grid->object());
    // At least 1, so that Up and Down always give a nonzero step.
    columns = std::max(1, grid->columns(l.rect.w, l.scale.x));
  }
  // Later checks overwrite earlier ones: Right and Down together move down.
  if (pressed(static_cast<int>(Key::Left), static_cast<int>(PadButton::DpadLeft))) step = -1;
  if (pressed(static_cast<int>(Key::Right), static_cast<int>(PadButton::DpadRight))) step = 1;
  if (pressed(static_cast<int>(Key::Up), static_cast<int>(PadButton::DpadUp))) step = -columns;
  if (pressed(static_cast<int>(Key::Down), static_cast<int>(PadButton::DpadDown))) step = columns;
  if (step == 0) return;
  int now = selected();
  select(now < 0 ? 0 : now + step);
}

}  // namespace hb
