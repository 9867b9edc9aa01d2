/*
 * Places its object at its start position plus the camera's whole position times `factor`: home 2,
 * camera 10 and factor 0.5 give 7.
 */
#include "engine/gfx/Parallax.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"

namespace hb {

HB_REGISTER(Parallax)

void Parallax::describe(Describe<Parallax>& d) {
  d.field("factor", &Parallax::factor).field("camera", &Parallax::camera);
}

void Parallax::onStart() {
  home_ = object().position();
}

void Parallax::onLateUpdate() {
  Camera* cam = camera ? camera.get() : Camera::main(scene());
  if (!cam) return;
  object().setPosition(home_ + cam->object().position() * factor);
}

}  // namespace hb
