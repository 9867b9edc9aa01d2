/*
 * Turns a body by a clamped share of its remaining angle, so one step cannot overshoot the rest
 * angle.
 */
#include "fighters/_Muscle.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"

namespace hb {

HB_REGISTER(_Muscle)

void _Muscle::describe(Describe<_Muscle>& d) {
  d.field("rigi", &_Muscle::rigi)
      .field("restRotate", &_Muscle::restRotate)
      .field("force", &_Muscle::force);
}

float _Muscle::lerpAngle(float from, float to, float t) {
  // From 350 to 10 the difference -340 wraps to 20, so t = 0.5 gives 360, not 180.
  return from + wrapAngle(to - from) * t;
}

void _Muscle::activeMuscle(float step) {
  RigidBody* body = rigi.get();
  if (!body) return;
  float a = body->rotation();
  float t = clampf(force * step, 0, 1);
  body->moveRotation(lerpAngle(a, restRotate, t));
}

}  // namespace hb
