/*
 * Emits one circle in the body's frame, sized by the larger scale.
 */
#include "engine/physics/CircleCollider.h"

namespace hb {

HB_REGISTER(CircleCollider)

void CircleCollider::describe(Describe<CircleCollider>& d) {
  d.base<Collider>().field("radius", &CircleCollider::radius);
}

void CircleCollider::buildShapes(const Affine2& m, std::vector<ColliderShape>& out) const {
  // Rotation does not change these lengths. A scale of 2 by 3 with radius 0.5 gives a radius of
  // 1.5.
  float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
  ColliderShape s;
  s.kind = ColliderShape::Kind::Circle;
  s.center = m.apply(offset);
  s.radius = std::fabs(radius) * std::max(sx, sy);
  out.push_back(std::move(s));
}

uint64_t CircleCollider::shapeHash() const {
  return hashFloats({offset.x, offset.y, radius});
}

}  // namespace hb
