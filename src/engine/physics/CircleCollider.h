#pragma once
#include "engine/physics/Collider.h"

namespace hb {

/// A circle centred on `offset`; a non-uniform scale takes the larger of the two.
class CircleCollider : public Collider {
  HB_COMPONENT(CircleCollider)
 public:
  /// World units before scaling.
  float radius = 0.5f;

  void buildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const override;
  uint64_t shapeHash() const override;
};

}  // namespace hb
