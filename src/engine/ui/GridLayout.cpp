/*
 * Turns a child's place among its siblings into a cell rectangle and reports the room that all the
 * cells need. Both answers rest on the same column count and the same test for which children take
 * a cell, so the two must change together.
 */
#include "engine/ui/GridLayout.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace hb {

HB_REGISTER(GridLayout)

void GridLayout::describe(Describe<GridLayout>& d) {
  d.field("cellSize", &GridLayout::cellSize)
      .field("spacing", &GridLayout::spacing)
      .field("padding", &GridLayout::padding)
      .field("constraintCount", &GridLayout::constraintCount)
      .field("centerRows", &GridLayout::centerRows);
}

int GridLayout::columns(float width, float sx) const {
  if (constraintCount > 0) return constraintCount;
  float stride = (cellSize.x + spacing.x) * sx;
  if (stride <= 0) return 1;
  // One spacing is added because n cells have only n - 1 gaps: width 320, cells of 100 and spacing
  // 10 give 330 / 110 = 3 columns.
  float usable = width - padding.x * 2 * sx + spacing.x * sx;
  return std::max(1, static_cast<int>(std::floor(usable / stride + 1e-4f)));
}

int GridLayout::placedCount() const {
  int n = 0;
  for (auto& ch : object().children())
    if (ch->activeSelf() && ch->getComponent<RectTransform>()) ++n;
  return n;
}

Vec2 GridLayout::preferredSize(float width) const {
  int cols = columns(width, 1);
  int n = placedCount();
  // Rounds up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
  int rows = (n + cols - 1) / cols;
  int usedCols = std::min(cols, std::max(n, 1));
  return {padding.x * 2 + usedCols * cellSize.x + (usedCols - 1) * spacing.x,
          padding.y * 2 + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

bool GridLayout::cellFor(const Object& child, const Rect& pr, Vec2 s, Rect& out) const {
  int index = 0;
  bool found = false;
  for (auto& ch : object().children()) {
    if (ch.get() == &child) {
      found = true;
      break;
    }
    // Siblings that fail this test use up no cell, so later ones close the gap.
    if (ch->activeSelf() && ch->getComponent<RectTransform>()) ++index;
  }
  if (!found) return false;
  int cols = columns(pr.w, s.x);
  int col = index % cols, row = index / cols;
  float cw = cellSize.x * s.x, chh = cellSize.y * s.y;
  float sx = spacing.x * s.x, sy = spacing.y * s.y;
  float left = pr.x + padding.x * s.x;
  if (centerRows) {
    int n = placedCount();
    // The last row may be short and is centred by its own width.
    int inRow = std::min(cols, n - row * cols);
    float rowWidth = inRow * cw + (inRow - 1) * sx;
    left = pr.x + (pr.w - rowWidth) * 0.5f;
  }
  float top = pr.y + pr.h - padding.y * s.y;
  // With y up, a cell's origin is its bottom edge, hence row + 1 heights below the top.
  out = {left + col * (cw + sx), top - (row + 1) * chh - row * sy, cw, chh};
  return true;
}

}  // namespace hb
