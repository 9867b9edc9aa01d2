#include "engine/gfx/Camera.h"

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

View Camera::view(Vec2 screen) const {
  View v;
  v.center = object().position();
  v.rotation = object().rotation();
  v.screen = screen;
  v.pixelsPerUnit = screen.y / (2 * std::max(orthographicSize, 1e-3f));
  return v;
}

}  // namespace hb
