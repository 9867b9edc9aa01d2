#pragma once
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"

namespace hb {

/// A stadium: a rectangle with round ends, centred on `offset`. Vertical: the ends are at the
/// top and bottom and the radius is half the width; horizontal the other way. A capsule shorter
/// than it is wide is a circle.
class CapsuleCollider : public Collider {
  HB_COMPONENT(CapsuleCollider)
 public:
  enum class Direction { Vertical = 0, Horizontal = 1 };
  /// Full width and height, world units before scaling.
  Vec2 size{0.5f, 1};
  Direction direction = Direction::Vertical;

  void buildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const override;
  uint64_t shapeHash() const override;
};

/// The names data may give the values.
template <>
struct EnumNames<CapsuleCollider::Direction> {
  static constexpr std::array<EnumName<CapsuleCollider::Direction>, 2> list{
      {{"Vertical", CapsuleCollider::Direction::Vertical},
       {"Horizontal", CapsuleCollider::Direction::Horizontal}}};
};

}  // namespace hb
