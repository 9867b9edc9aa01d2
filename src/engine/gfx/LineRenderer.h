#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/gfx/Drawable.h"

namespace hb {

/// A polyline of two or more points (a beam, a rope), shown while enabled.
class LineRenderer : public Component, public Drawable {
  HB_COMPONENT(LineRenderer)
 public:
  /// World points, or points in the object's space when `useWorldSpace` is false.
  std::vector<Vec2> positions{{0, 0}, {1, 0}};
  bool useWorldSpace = true;
  /// World units.
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};
  int sortingOrder = 0;

  int positionCount() const { return static_cast<int>(positions.size()); }
  void setPositionCount(int n) { positions.resize(std::max(0, n)); }
  void SetPosition(int i, Vec2 p) {
    if (i >= 0 && i < positionCount()) positions[i] = p;
  }
  Vec2 GetPosition(int i) const { return i >= 0 && i < positionCount() ? positions[i] : Vec2{}; }

  int drawOrder() const override { return sortingOrder; }
  void draw(Renderer& r, const View& v) override;
};

}  // namespace hb
