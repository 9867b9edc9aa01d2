#pragma once
#include <algorithm>

#include "engine/core/Math.h"

namespace hb {

/// An axis-aligned box in the world's x-y plane, grown point by point.
struct Bounds {
  Vec2 min, max;

  /// A box of zero size at `p`.
  static constexpr Bounds at(Vec2 p) { return {p, p}; }
  /// Grows the box to contain `p`.
  constexpr void encapsulate(Vec2 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  constexpr Vec2 center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
  constexpr Vec2 size() const { return {max.x - min.x, max.y - min.y}; }
};

}  // namespace hb
