#include "engine/gfx/GeometryGuard.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace hb {

namespace {

// A vertex in double precision while it is clipped and split: far coordinates keep their
// meaning there, and nothing is rounded until the piece is handed back.
struct P {
  double x, y, u, v, r, g, b, a;
};

double clamp01(double t) {
  return std::clamp(t, 0.0, 1.0);
}

P toP(const Vertex& q) {
  return {q.pos.x,   q.pos.y,   clamp01(q.uv.x), clamp01(q.uv.y),
          q.color.r, q.color.g, q.color.b,       q.color.a};
}

Vertex toVertex(const P& p) {
  return {{static_cast<float>(p.x), static_cast<float>(p.y)},
          {static_cast<float>(p.r), static_cast<float>(p.g), static_cast<float>(p.b),
           static_cast<float>(p.a)},
          {static_cast<float>(p.u), static_cast<float>(p.v)}};
}

P mix(const P& p, const P& q, double t) {
  auto l = [t](double a, double b) { return a + (b - a) * t; };
  return {l(p.x, q.x), l(p.y, q.y), l(p.u, q.u), l(p.v, q.v),
          l(p.r, q.r), l(p.g, q.g), l(p.b, q.b), l(p.a, q.a)};
}

bool finite(const Vertex& q) {
  return std::isfinite(q.pos.x) && std::isfinite(q.pos.y) && std::isfinite(q.uv.x) &&
         std::isfinite(q.uv.y);
}

bool uvInRange(const Vertex& q) {
  return q.uv.x >= 0 && q.uv.x <= 1 && q.uv.y >= 0 && q.uv.y <= 1;
}

struct Box {
  double x0, y0, x1, y1;
  bool contains(const Box& o) const { return o.x0 >= x0 && o.x1 <= x1 && o.y0 >= y0 && o.y1 <= y1; }
  bool overlaps(const Box& o) const { return o.x1 >= x0 && o.x0 <= x1 && o.y1 >= y0 && o.y0 <= y1; }
};

Box boxOf(std::initializer_list<const Vertex*> vs) {
  Box b{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (const Vertex* q : vs) {
    b.x0 = std::min<double>(b.x0, q->pos.x);
    b.y0 = std::min<double>(b.y0, q->pos.y);
    b.x1 = std::max<double>(b.x1, q->pos.x);
    b.y1 = std::max<double>(b.y1, q->pos.y);
  }
  return b;
}

// Where edge p-q meets the line (axis == 0 ? x : y) == at. Worked from the end nearer the line
// (ties broken by position), so the point is the same whichever way round the edge is walked:
// two clipped neighbours meet without a crack, and a vertex 1e30 px away costs no precision.
P meet(const P& p, const P& q, int axis, double at) {
  double dp = std::fabs((axis ? p.y : p.x) - at), dq = std::fabs((axis ? q.y : q.x) - at);
  bool fromQ = dq < dp || (dq == dp && (q.x < p.x || (q.x == p.x && q.y < p.y)));
  const P& s = fromQ ? q : p;
  const P& e = fromQ ? p : q;
  double s0 = axis ? s.y : s.x, e0 = axis ? e.y : e.x;
  P r = mix(s, e, (at - s0) / (e0 - s0));
  (axis ? r.y : r.x) = at;
  return r;
}

// One side of Sutherland-Hodgman: keeps the part of a convex polygon with coord <= at (or >=).
std::vector<P> clipSide(const std::vector<P>& in, int axis, double at, bool keepBelow) {
  std::vector<P> out;
  auto inside = [&](const P& p) {
    double c = axis ? p.y : p.x;
    return keepBelow ? c <= at : c >= at;
  };
  for (size_t i = 0; i < in.size(); ++i) {
    const P& p = in[i];
    const P& q = in[(i + 1) % in.size()];
    bool pin = inside(p), qin = inside(q);
    if (pin) out.push_back(p);
    if (pin != qin) out.push_back(meet(p, q, axis, at));
  }
  return out;
}

double dist2(const P& p, const P& q) {
  return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y);
}

P midpoint(const P& p, const P& q) {
  // Symmetric in p and q, so a neighbour sharing the edge gets the very same point.
  return {(p.x + q.x) * 0.5, (p.y + q.y) * 0.5, (p.u + q.u) * 0.5, (p.v + q.v) * 0.5,
          (p.r + q.r) * 0.5, (p.g + q.g) * 0.5, (p.b + q.b) * 0.5, (p.a + q.a) * 0.5};
}

struct Out {
  std::vector<Vertex>& v;
  std::vector<int>& idx;
  void triangle(const P& a, const P& b, const P& c) {
    // Fresh vertices: SDL never pairs split pieces into a scaled copy of the texture.
    int base = static_cast<int>(v.size());
    v.push_back(toVertex(a));
    v.push_back(toVertex(b));
    v.push_back(toVertex(c));
    idx.insert(idx.end(), {base, base + 1, base + 2});
  }
};

// Halves the longest edge until none is longer than the limit. Whether an edge is halved
// depends on that edge alone, so the triangle across it halves it the same way: no T-joints.
void split(const P& a, const P& b, const P& c, double maxEdge2, int depth, Out& out) {
  double ab = dist2(a, b), bc = dist2(b, c), ca = dist2(c, a);
  double longest = std::max({ab, bc, ca});
  if (longest <= maxEdge2) {
    out.triangle(a, b, c);
    return;
  }
  if (depth >= 40) return;  // unreachable for coordinates within the band; never draw unsafe
  if (ab == longest) {
    P m = midpoint(a, b);
    split(a, m, c, maxEdge2, depth + 1, out);
    split(m, b, c, maxEdge2, depth + 1, out);
  } else if (bc == longest) {
    P m = midpoint(b, c);
    split(b, m, a, maxEdge2, depth + 1, out);
    split(m, c, a, maxEdge2, depth + 1, out);
  } else {
    P m = midpoint(c, a);
    split(c, m, b, maxEdge2, depth + 1, out);
    split(m, a, b, maxEdge2, depth + 1, out);
  }
}

// One axis of a rectangle: from lo to hi pixels, with texture coordinate tLo at lo, tHi at hi.
struct Span {
  double lo, hi, tLo, tHi;
};

// Cuts a span to [g0, g1]. A cut end moves outwards to the nearest texel boundary when that is
// within `slack` pixels, so that SDL (which copies whole texels) samples the texture exactly as
// it would the whole rectangle: a clipped backdrop does not creep as the camera moves.
bool clipSpan(Span& s, double g0, double g1, double texels, double slack) {
  // The cut point on the line through (lo, tLo) and (hi, tHi), moved outwards (towards `end`)
  // to a whole texel when that stays between the band and `end`, within the slack.
  auto cut = [&](double at, double end) {
    double len = s.hi - s.lo, dt = s.tHi - s.tLo;
    double t = s.tLo + (at - s.lo) / len * dt, x = at;
    if (dt != 0) {
      bool up = (dt > 0) == (end > at);
      double k = up ? std::ceil(t * texels - 1e-9) : std::floor(t * texels + 1e-9);
      double ts = k / texels, xs = s.lo + (ts - s.tLo) / dt * len;
      double far = end > at ? std::min(end, at + slack) : std::max(end, at - slack);
      if (std::min(at, far) <= xs && xs <= std::max(at, far)) t = ts, x = xs;
    }
    return std::make_pair(x, t);
  };
  if (s.lo < g0) std::tie(s.lo, s.tLo) = cut(g0, s.lo);
  if (s.hi > g1) std::tie(s.hi, s.tHi) = cut(g1, s.hi);
  return s.hi > s.lo;
}

}  // namespace

bool GeometryGuard::clipSegment(Vec2 a, Vec2 b, const Rect& box, double& t0, double& t1) {
  // Liang-Barsky: narrow [t0, t1] against each side in turn.
  t0 = 0;
  t1 = 1;
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
    return false;
  double d[2] = {double(b.x) - a.x, double(b.y) - a.y}, p0[2] = {a.x, a.y};
  double lo[2] = {box.x, box.y}, hi[2] = {double(box.x) + box.w, double(box.y) + box.h};
  for (int k = 0; k < 2; ++k) {
    if (d[k] == 0) {
      if (p0[k] < lo[k] || p0[k] > hi[k]) return false;
      continue;
    }
    double ta = (lo[k] - p0[k]) / d[k], tb = (hi[k] - p0[k]) / d[k];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
  }
  return t0 <= t1;
}

double GeometryGuard::load(const Vertex& a, const Vertex& b, const Vertex& c) const {
  double ux = double(b.pos.x) - a.pos.x, uy = double(b.pos.y) - a.pos.y;
  double vx = double(c.pos.x) - a.pos.x, vy = double(c.pos.y) - a.pos.y;
  double area2 = std::fabs(ux * vy - uy * vx);
  auto span = [](float p, float q, float r) {
    return double(std::max({p, q, r})) - double(std::min({p, q, r}));
  };
  double texels = std::max(span(a.uv.x, b.uv.x, c.uv.x) * lim_.texels.x,
                           span(a.uv.y, b.uv.y, c.uv.y) * lim_.texels.y);
  return area2 * (texels + 1);
}

double GeometryGuard::maxEdge() const {
  // A piece with no edge longer than this has twice its area under maxEdge^2, and spans at most
  // the whole texture, so its load stays under the limit.
  double side = std::max<double>({lim_.texels.x, lim_.texels.y, 1});
  return std::clamp(std::sqrt(lim_.maxLoad / (side + 1)), 16.0, 4096.0);
}

bool GeometryGuard::mend(const std::vector<Vertex>& v, const std::vector<int>& idx,
                         std::vector<Vertex>& outV, std::vector<int>& outIdx) const {
  const int nv = static_cast<int>(v.size());
  const size_t count = (idx.empty() ? v.size() : idx.size()) / 3 * 3;
  auto at = [&](size_t k) { return idx.empty() ? static_cast<int>(k) : idx[k]; };
  const double m = lim_.margin;
  const Box view{lim_.view.x - 1.0, lim_.view.y - 1.0, lim_.view.x + lim_.view.w + 1.0,
                 lim_.view.y + lim_.view.h + 1.0};
  const Box band{lim_.view.x - m, lim_.view.y - m, lim_.view.x + lim_.view.w + m,
                 lim_.view.y + lim_.view.h + m};

  // Each unit is a triangle, or two that SDL will draw as a scaled copy of the texture.
  enum class Fate { Keep, Drop, Clip, Rect };
  struct Unit {
    size_t first;  // offset into the index list
    bool rect;
    Fate fate;
  };
  auto valid = [&](int i) { return i >= 0 && i < nv; };
  auto isRect = [&](int a, int b, int c, int d) {
    const Vertex* q[4] = {&v[a], &v[b], &v[c], &v[d]};
    for (const Vertex* p : q)
      if (!finite(*p) || !(p->color == q[0]->color)) return false;
    Box bb = boxOf({q[0], q[1], q[2], q[3]});
    if (!(bb.x1 > bb.x0 && bb.y1 > bb.y0)) return false;
    // Every corner on the box, each one different, and uv following x and y alone.
    bool seen[4] = {};
    float uAt[2] = {NAN, NAN}, vAt[2] = {NAN, NAN};
    for (const Vertex* p : q) {
      bool ox = p->pos.x == bb.x0, oy = p->pos.y == bb.y0;
      if (!(ox || p->pos.x == bb.x1) || !(oy || p->pos.y == bb.y1)) return false;
      int ix = ox ? 0 : 1, iy = oy ? 0 : 1;
      if (seen[ix + 2 * iy]) return false;
      seen[ix + 2 * iy] = true;
      if (std::isnan(uAt[ix])) uAt[ix] = p->uv.x;
      if (std::isnan(vAt[iy])) vAt[iy] = p->uv.y;
      if (uAt[ix] != p->uv.x || vAt[iy] != p->uv.y) return false;
    }
    return true;
  };

  std::vector<Unit> units;
  bool changed = count != (idx.empty() ? v.size() : idx.size());
  for (size_t k = 0; k < count;) {
    int a = at(k), b = at(k + 1), c = at(k + 2);
    bool ok = valid(a) && valid(b) && valid(c);
    if (ok && k + 5 < count && at(k + 3) == a && at(k + 4) == c && valid(at(k + 5)) &&
        isRect(a, b, c, at(k + 5))) {
      const Vertex &A = v[a], &B = v[b], &C = v[c], &D = v[at(k + 5)];
      Box bb = boxOf({&A, &B, &C, &D});
      // SDL copies a rectangle rightly only from this corner order.
      bool canonical = A.pos.x == bb.x0 && A.pos.y == bb.y0 && C.pos.x == bb.x1 &&
                       C.pos.y == bb.y1 && B.pos.x == bb.x1 && D.pos.x == bb.x0;
      Fate f = Fate::Rect;
      if (canonical && band.contains(bb) && uvInRange(A) && uvInRange(C))
        f = Fate::Keep;
      else if (!view.overlaps(bb))
        f = Fate::Drop;
      units.push_back({k, true, f});
      changed |= f != Fate::Keep;
      k += 6;
      continue;
    }
    Fate f = Fate::Drop;
    if (ok && finite(v[a]) && finite(v[b]) && finite(v[c])) {
      Box bb = boxOf({&v[a], &v[b], &v[c]});
      if (band.contains(bb) && uvInRange(v[a]) && uvInRange(v[b]) && uvInRange(v[c]) &&
          load(v[a], v[b], v[c]) <= lim_.maxLoad)
        f = Fate::Keep;
      else if (view.overlaps(bb))
        f = Fate::Clip;
    }
    units.push_back({k, false, f});
    changed |= f != Fate::Keep;
    k += 3;
  }
  if (!changed) return false;

  outV = v;
  outIdx.clear();
  Out out{outV, outIdx};
  const double maxEdge2 = maxEdge() * maxEdge();
  for (const Unit& u : units) {
    size_t k = u.first;
    if (u.fate == Fate::Drop) continue;
    if (u.fate == Fate::Keep) {
      for (size_t j = 0; j < (u.rect ? 6u : 3u); ++j) outIdx.push_back(at(k + j));
      continue;
    }
    if (u.rect) {
      const Vertex* q[4] = {&v[at(k)], &v[at(k + 1)], &v[at(k + 2)], &v[at(k + 5)]};
      Box bb = boxOf({q[0], q[1], q[2], q[3]});
      Span sx{bb.x0, bb.x1, 0, 0}, sy{bb.y0, bb.y1, 0, 0};
      for (const Vertex* p : q) {
        (p->pos.x == bb.x0 ? sx.tLo : sx.tHi) = clamp01(p->uv.x);
        (p->pos.y == bb.y0 ? sy.tLo : sy.tHi) = clamp01(p->uv.y);
      }
      if (!clipSpan(sx, band.x0, band.x1, lim_.texels.x, m) ||
          !clipSpan(sy, band.y0, band.y1, lim_.texels.y, m))
        continue;
      Color c = q[0]->color;
      int base = static_cast<int>(outV.size());
      auto corner = [&](double x, double y, double tu, double tv) {
        outV.push_back({{static_cast<float>(x), static_cast<float>(y)},
                        c,
                        {static_cast<float>(tu), static_cast<float>(tv)}});
      };
      corner(sx.lo, sy.lo, sx.tLo, sy.tLo);
      corner(sx.hi, sy.lo, sx.tHi, sy.tLo);
      corner(sx.hi, sy.hi, sx.tHi, sy.tHi);
      corner(sx.lo, sy.hi, sx.tLo, sy.tHi);
      outIdx.insert(outIdx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
      continue;
    }
    std::vector<P> poly = {toP(v[at(k)]), toP(v[at(k + 1)]), toP(v[at(k + 2)])};
    poly = clipSide(poly, 0, band.x0, false);
    poly = clipSide(poly, 0, band.x1, true);
    poly = clipSide(poly, 1, band.y0, false);
    poly = clipSide(poly, 1, band.y1, true);
    for (size_t i = 1; i + 1 < poly.size(); ++i)
      split(poly[0], poly[i], poly[i + 1], maxEdge2, 0, out);
  }
  return true;
}

}  // namespace hb
