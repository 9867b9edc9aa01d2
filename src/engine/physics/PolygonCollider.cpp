/*
 * Turns a list of corners into convex polygons small enough for Box2D. The corners are first moved
 * into the body's space and put in counter-clockwise order, which the convexity test and the ear
 * cutting both rely on. A concave outline then becomes triangles, a convex one becomes fans. The
 * hash covers the collider's own inputs to this, the offset and the corners.
 */
#include "engine/physics/PolygonCollider.h"

namespace hb {

HB_REGISTER(PolygonCollider)

void PolygonCollider::describe(Describe<PolygonCollider>& d) {
  d.base<Collider>().field("points", &PolygonCollider::points);
}

namespace {
// Positive when a, b, c turn left, negative when they turn right, zero when they lie on one line.
float cross(Vec2 a, Vec2 b, Vec2 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Shoelace sum: positive for a counter-clockwise outline, so the default unit square gives 1.
float signedArea(const std::vector<Vec2>& p) {
  float s = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 a = p[i], b = p[(i + 1) % p.size()];
    s += a.x * b.y - b.x * a.y;
  }
  return s * 0.5f;
}

bool isConvex(const std::vector<Vec2>& p) {  // counter-clockwise outline
  for (size_t i = 0; i < p.size(); ++i)
    if (cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0) return false;
  return true;
}

bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon.
void triangulate(std::vector<Vec2> p, std::vector<ColliderShape>& out) {
  // Caps the number of passes; each successful pass removes one corner, so an L shape with six
  // needs three clips and leaves a last triangle.
  size_t guard = p.size() * p.size() + 8;
  while (p.size() > 3 && guard-- > 0) {
    size_t n = p.size();
    bool clipped = false;
    for (size_t i = 0; i < n; ++i) {
      Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      // A reflex or straight corner can't be an ear.
      if (cross(a, b, c) <= 0) continue;
      bool empty = true;
      for (size_t k = 0; k < n && empty; ++k) {
        if (k == i || k == (i + n - 1) % n || k == (i + 1) % n) continue;
        // Corners on the triangle's edge count as inside and also block the ear.
        empty = !insideTriangle(p[k], a, b, c);
      }
      if (!empty) continue;
      out.push_back({ColliderShape::Kind::Polygon, {}, 0, {a, b, c}});
      p.erase(p.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not simple: keep what was cut
  }
  if (p.size() == 3) out.push_back({ColliderShape::Kind::Polygon, {}, 0, p});
}
}  // namespace

void PolygonCollider::buildShapes(const Affine2& m, std::vector<ColliderShape>& out) const {
  if (points.size() < 3) return;
  std::vector<Vec2> p;
  p.reserve(points.size());
  for (Vec2 v : points) p.push_back(m.apply(v + offset));
  // Checked after the transform, because a mirroring one flips the winding of the outline.
  if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
  if (!isConvex(p)) {
    triangulate(std::move(p), out);
    return;
  }
  // A convex outline in fans of at most 8 corners sharing the first.
  size_t start = 1;
  while (start + 1 < p.size()) {
    // Ten corners give p0 with p1 to p7, then p0 with p7 to p9; the next fan starts at the last
    // corner used, so the pieces share an edge and leave no gap.
    size_t end = std::min(p.size() - 1, start + 6);
    ColliderShape s;
    s.kind = ColliderShape::Kind::Polygon;
    s.points.push_back(p[0]);
    for (size_t i = start; i <= end; ++i) s.points.push_back(p[i]);
    out.push_back(std::move(s));
    start = end;
  }
}

uint64_t PolygonCollider::shapeHash() const {
  uint64_t h = hashFloats({offset.x, offset.y, static_cast<float>(points.size())});
  // Each hash seeds the next, so the order of the corners counts too.
  for (Vec2 v : points) h = hashFloats({v.x, v.y}, h);
  return h;
}

}  // namespace hb
