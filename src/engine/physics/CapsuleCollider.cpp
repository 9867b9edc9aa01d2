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
  // One convex octagon: the straight sides and each rounded end as three
  // chords of 60 degrees (within r (1 - cos 30) of the arc). One shape
  // instead of a box and two circles keeps a ragdoll's proxies in the broad phase to a third.
  Vec2 dir = (p2 - p1).normalized();
  Vec2 n{-dir.y, dir.x};
  constexpr float kCos30 = 0.8660254f, kSin30 = 0.5f;
  ColliderShape hull;
  hull.kind = ColliderShape::Kind::Polygon;
  hull.points = {p1 - n * rb,
                 p2 - n * rb,
                 p2 + (dir * kCos30 - n * kSin30) * rb,
                 p2 + (dir * kCos30 + n * kSin30) * rb,
                 p2 + n * rb,
                 p1 + n * rb,
                 p1 + (-dir * kCos30 + n * kSin30) * rb,
                 p1 + (-dir * kCos30 - n * kSin30) * rb};
  out.push_back(std::move(hull));
}

uint64_t CapsuleCollider::shapeHash() const {
  return hashFloats({offset.x, offset.y, size.x, size.y, static_cast<float>(direction)});
}

}  // namespace hb
