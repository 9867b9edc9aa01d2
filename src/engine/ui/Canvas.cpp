/*
 * Converts between screen pixels, with y down from the top, and canvas units, with y up from the
 * bottom. One scale factor serves both axes; the point and rectangle conversions take it from
 * screen_.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

namespace hb {

HB_REGISTER(Canvas)

void Canvas::describe(Describe<Canvas>& d) {
  d.field("referenceResolution", &Canvas::referenceResolution)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::scaleFactor(float w, float h) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1;
  float m = clampf(matchWidthOrHeight, 0, 1);
  // Blending logarithms treats doubling and halving evenly: twice the reference width at the
  // reference height, matched at 0.5, gives 2^0.5, about 1.41.
  float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
  return std::exp2(lerpf(lw, lh, m));
}

Rect Canvas::canvasRect(float w, float h) const {
  float s = scaleFactor(w, h);
  return {0, 0, w / s, h / s};
}

Vec2 Canvas::canvasToScreen(Vec2 p) const {
  float s = scaleFactor(screen_.x, screen_.y);
  return {p.x * s, screen_.y - p.y * s};
}

Vec2 Canvas::screenToCanvas(Vec2 px) const {
  float s = scaleFactor(screen_.x, screen_.y);
  return {px.x / s, (screen_.y - px.y) / s};
}

Rect Canvas::canvasToScreen(const Rect& r) const {
  float s = scaleFactor(screen_.x, screen_.y);
  // The canvas rectangle's top edge, y + h, becomes the screen rectangle's y.
  return {r.x * s, screen_.y - (r.y + r.h) * s, r.w * s, r.h * s};
}

}  // namespace hb
