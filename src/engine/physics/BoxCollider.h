#pragma once
#include "engine/physics/Collider.h"

namespace hb {

/// A rectangle centred on `offset`.
class BoxCollider : public Collider {
  HB_COMPONENT(BoxCollider)
 public:
  /// Full width and height, world units before scaling.
  Vec2 size{1, 1};

  void buildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const override;
  uint64_t shapeHash() const override;
};

}  // namespace hb
