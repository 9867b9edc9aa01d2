/*
 * Draws a polyline as separate segments, taking each point from local or world space to pixels
 * through the View, while width and colour run from their start to their end values.
 */
#include "engine/gfx/LineRenderer.h"

#include "engine/core/Object.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/View.h"

namespace hb {

HB_REGISTER(LineRenderer)

void LineRenderer::describe(Describe<LineRenderer>& d) {
  d.field("positions", &LineRenderer::positions)
      .field("useWorldSpace", &LineRenderer::useWorldSpace)
      .field("startWidth", &LineRenderer::startWidth)
      .field("endWidth", &LineRenderer::endWidth)
      .field("startColor", &LineRenderer::startColor)
      .field("endColor", &LineRenderer::endColor)
      .field("sortingOrder", &LineRenderer::sortingOrder);
}

void LineRenderer::draw(Renderer& r, const View& v) {
  size_t n = positions.size();
  if (n < 2) return;
  Affine2 m = object().worldMatrix();
  for (size_t i = 0; i + 1 < n; ++i) {
    // The fraction counts points, not distance: 3 points give 0..0.5 and 0.5..1 however far apart
    // they lie. At least two points are needed, or n - 1 would be zero or wrap.
    float t0 = static_cast<float>(i) / (n - 1), t1 = static_cast<float>(i + 1) / (n - 1);
    Vec2 a = useWorldSpace ? positions[i] : m.apply(positions[i]);
    Vec2 b = useWorldSpace ? positions[i + 1] : m.apply(positions[i + 1]);
    // A segment has one width, taken at its middle, so the line tapers in steps.
    float w = lerpf(startWidth, endWidth, (t0 + t1) * 0.5f) * v.pixelsPerUnit;
    r.line(v.toScreen(a), v.toScreen(b), std::max(1.0f, w), Color::lerp(startColor, endColor, t0),
           Color::lerp(startColor, endColor, t1));
  }
}

}  // namespace hb
