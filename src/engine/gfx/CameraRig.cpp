#include "engine/gfx/CameraRig.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/CameraNoise.h"

namespace hb {

HB_REGISTER(CameraRig)

void CameraRig::describe(Describe<CameraRig>& d) {
  d.field("follow", &CameraRig::follow)
      .field("camera", &CameraRig::camera)
      .field("offset", &CameraRig::offset)
      .field("damping", &CameraRig::damping)
      .field("orthographicSize", &CameraRig::orthographicSize);
}

void CameraRig::onLateUpdate() {
  Camera* cam = camera ? camera.get() : Camera::main(scene());
  if (!cam) return;
  Object& co = cam->object();
  if (!settled_) {
    base_ = co.position();
    settled_ = true;
  }
  float dt = time().delta();
  if (Object* f = follow.get()) {
    Vec2 goal = f->position() + offset;
    float k = damping <= 0 ? 1.0f : 1.0f - std::exp(-dt * 3.0f / damping);
    base_ += (goal - base_) * k;
  }
  Vec2 shake;
  float roll = 0;
  if (auto* n = getComponent<CameraNoise>(); n && n->enabled()) {
    // Game time: a pause holds the shake still and slow motion slows it with everything else.
    n->advance(dt);
    shake = n->offset();
    roll = n->roll();
  }
  if (orthographicSize > 0) cam->orthographicSize = orthographicSize;
  // The shake never carries the view past the limits; a rolled view would show its corners
  // past them, so a limited camera does not roll.
  co.setPosition(cam->clampToLimits(base_ + shake));
  co.setRotation(cam->limited ? 0 : roll);
}

}  // namespace hb
