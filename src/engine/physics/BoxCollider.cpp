/*
 * Emits its rectangle as one four-point polygon in the body's frame.
 */
#include "engine/physics/BoxCollider.h"

namespace hb {

HB_REGISTER(BoxCollider)

void BoxCollider::describe(Describe<BoxCollider>& d) {
  d.base<Collider>().field("size", &BoxCollider::size);
}

void BoxCollider::buildShapes(const Affine2& m, std::vector<ColliderShape>& out) const {
  // Half extents; the absolute value makes a size of {-2, 1} the same rectangle as {2, 1}.
  Vec2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  ColliderShape s;
  s.kind = ColliderShape::Kind::Polygon;
  // Each corner goes through the matrix, so rotation and uneven scale are kept.
  s.points = {m.apply(offset + Vec2{-h.x, -h.y}), m.apply(offset + Vec2{h.x, -h.y}),
              m.apply(offset + Vec2{h.x, h.y}), m.apply(offset + Vec2{-h.x, h.y})};
  out.push_back(std::move(s));
}

uint64_t BoxCollider::shapeHash() const {
  return hashFloats({offset.x, offset.y, size.x, size.y});
}

}  // namespace hb
