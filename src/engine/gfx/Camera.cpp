/*
 * Picks the camera to draw through, holds a wanted centre inside the limits, and turns position,
 * roll and zoom into a View for a given screen size.
 */
#include "engine/gfx/Camera.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace hb {

HB_REGISTER(Camera)

void Camera::describe(Describe<Camera>& d) {
  d.field("orthographicSize", &Camera::orthographicSize)
      .field("backgroundColor", &Camera::backgroundColor);
  d.method("SetOrthographicSize", &Camera::SetOrthographicSize);
}

Camera* Camera::main(const Scene& s) {
  auto all = s.findObjectsOfType<Camera>();
  for (Camera* c : all)
    if (c->object().tag == "MainCamera") return c;
  return all.empty() ? nullptr : all.front();
}

Vec2 Camera::clampToLimits(Vec2 c) const {
  if (!limited) return c;
  Vec2 h = halfExtents();
  auto axis = [](float v, float lo, float hi, float half) {
    // Limits 0..10 with half 3 allow centres 3..7; with half 6 the result is 5, and std::clamp is
    // never given a low bound above its high one.
    if (hi - lo <= 2 * half) return (lo + hi) * 0.5f;
    return std::clamp(v, lo + half, hi - half);
  };
  return {axis(c.x, limitMin.x, limitMax.x, h.x), axis(c.y, limitMin.y, limitMax.y, h.y)};
}

View Camera::view(Vec2 screen) const {
  View v;
  v.center = object().position();
  v.rotation = object().rotation();
  v.screen = screen;
  // The floor keeps a zero or negative size from dividing by zero or flipping the picture.
  v.pixelsPerUnit = screen.y / (2 * std::max(orthographicSize, 1e-3f));
  return v;
}

}  // namespace hb
