#pragma once
#include <vector>

#include "engine/gfx/Vertex.h"
#include "engine/ui/Rect.h"

namespace hb {

/// Keeps triangle lists within what SDL's rasterisers can take, so that no sprite, however huge,
/// far or broken, can crash a frame or spoil a whole batch:
/// - SDL's software rasteriser multiplies barycentric weights by texel offsets in 32 bits: a
///   triangle whose area times the texels it spans is too large reads outside its texture;
/// - far-away or non-finite coordinates overflow its integer conversions;
/// - one uv outside 0..1 makes SDL refuse the whole call;
/// - an axis-aligned rectangle (which SDL draws as a scaled copy) comes out as one flat texel
///   when its corners are mirrored, and as a crash when it is tens of thousands of pixels wide.
/// Geometry that is already safe passes through untouched, so ordinary sprites look the same.
/// The rest is dropped (non-finite), culled (off the view), clipped to a band around the view,
/// and split into pieces small enough; rectangles stay rectangles, in SDL's own corner order.
class GeometryGuard {
 public:
  struct Limits {
    Rect view;           // the output, pixels
    float margin = 256;  // band kept around the view, pixels
    Vec2 texels{1, 1};   // the texture's size (1 x 1 for none)
    /// Most "load" (twice the area in pixels times the texel span, plus one) for a triangle:
    /// a quarter of where SDL 2.26's software rasteriser overflows.
    double maxLoad = 134217728.0;
  };

  explicit GeometryGuard(const Limits& limits) : lim_(limits) {}

  /// False when `v` / `idx` (triangles by index, or consecutive vertex triples when `idx` is
  /// empty) are safe as they are. True when they were not: `outV` / `outIdx` then hold the
  /// mended list (indexed; empty when nothing is left to draw).
  bool mend(const std::vector<Vertex>& v, const std::vector<int>& idx, std::vector<Vertex>& outV,
            std::vector<int>& outIdx) const;

  /// The part of segment a-b inside `box`, as the parameters t0 <= t1 along it (worked in
  /// double, so ends 1e30 away are fine); false when it misses the box or is not finite.
  static bool clipSegment(Vec2 a, Vec2 b, const Rect& box, double& t0, double& t1);

  /// The load of one triangle (see Limits::maxLoad).
  double load(const Vertex& a, const Vertex& b, const Vertex& c) const;
  /// The longest edge, in pixels, that a split piece may keep.
  double maxEdge() const;

 private:
  Limits lim_;
};

}  // namespace hb
