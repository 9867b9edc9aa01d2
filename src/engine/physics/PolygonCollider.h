#pragma once
#include "engine/physics/Collider.h"

namespace hb {

/// A simple polygon (convex or not, either winding) in the object's local space, moved by
/// `offset`. Concave outlines and those with more than 8 corners are cut into convex pieces.
class PolygonCollider : public Collider {
  HB_COMPONENT(PolygonCollider)
 public:
  /// Corners, world units before scaling.
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

  void buildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const override;
  uint64_t shapeHash() const override;
};

}  // namespace hb
