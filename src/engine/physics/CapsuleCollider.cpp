#include "engine/physics/CapsuleCollider.h"

namespace hb {

HB_REGISTER(CapsuleCollider)

void CapsuleCollider::describe(Describe<CapsuleCollider>& d) {
  d.base<Collider>()
      .field("size", &CapsuleCollider::size)
      .field("direction", &CapsuleCollider::direction);
}

void CapsuleCollider::buildShapes(const Affine2& m, std::vector<ColliderShape>& out) const {
  bool vertical = direction == Direction::Vertical;
  float across = std::fabs(vertical ? size.x : size.y);
  float along = std::fabs(vertical ? size.y : size.x);
  float r = across * 0.5f;
  float half = std::max(0.0f, along * 0.5f - r);
  Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
  Vec2 side = vertical ? Vec2{1, 0} : Vec2{0, 1};
  // The radius scales with the axis across the capsule.
  Vec2 sideInBody = m.applyVector(side);
  float rb = r * sideInBody.length();
  if (half * m.applyVector(axis).length() < 1e-3f) {
    ColliderShape c;
    c.kind = ColliderShape::Kind::Circle;
    c.center = m.apply(offset);
    c.radius = std::max(rb, r * m.applyVector(axis).length());
    out.push_back(std::move(c));
    return;
  }
  Vec2 p1 = m.apply(offset - axis * half), p2 = m.apply(offset + axis * half);
  for (Vec2 p : {p1, p2}) {
    ColliderShape c;
    c.kind = ColliderShape::Kind::Circle;
    c.center = p;
    c.radius = rb;
    out.push_back(std::move(c));
  }
  Vec2 dir = (p2 - p1).normalized();
  Vec2 n{-dir.y * rb, dir.x * rb};
  ColliderShape box;
  box.kind = ColliderShape::Kind::Polygon;
  box.points = {p1 - n, p2 - n, p2 + n, p1 + n};
  out.push_back(std::move(box));
}

uint64_t CapsuleCollider::shapeHash() const {
  return hashFloats({offset.x, offset.y, size.x, size.y, static_cast<float>(direction)});
}

}  // namespace hb
