#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace hb {

/// Lays the active RectTransform children of its object out in a grid of equal cells, row by
/// row from the top-left corner of the padded rectangle (the children's anchors are ignored).
class GridLayout : public Component {
  HB_COMPONENT(GridLayout)
 public:
  /// One cell, reference units.
  Vec2 cellSize{100, 100};
  /// Gap between cells, reference units.
  Vec2 spacing{0, 0};
  /// Inset from the left (x) and top (y) edges, reference units.
  Vec2 padding{0, 0};
  /// Cells per row; 0 = as many as fit in the width (at least one).
  int constraintCount = 0;
  /// Centre the rows horizontally in the rectangle instead of starting at the left.
  bool centerRows = false;

  /// Columns used for a rectangle `width` units wide with scale `sx`.
  int columns(float width, float sx) const;
  /// Size the cells need, unscaled reference units (for a scroll view's content).
  Vec2 preferredSize(float width) const;
  /// The cell of `child` inside `parentRect`; false when the grid does not place it.
  bool cellFor(const Object& child, const Rect& parentRect, Vec2 scale, Rect& out) const;
  /// Active children the grid places.
  int placedCount() const;
};

}  // namespace hb
