/*
 * Each frame moves the object to the position of `follow` and turns it clockwise, or destroys the
 * object once `follow` is unset or destroyed.
 */
#include "weapons/ShurikenRotation.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "weapons/SkillMotion.h"

namespace hb {

HB_REGISTER(ShurikenRotation)

void ShurikenRotation::describe(Describe<ShurikenRotation>& d) {
  d.field("follow", &ShurikenRotation::follow).field("speed", &ShurikenRotation::speed);
}

void ShurikenRotation::onUpdate() {
  if (!follow || follow->destroyed()) {
    scene().destroy(&object());
    return;
  }
  object().setPosition(follow->position());
  // With `speed` 3 the factor 100 gives 300 degrees per second.
  SkillMotion::spin(object(), speed, time().delta(), 100);
}

}  // namespace hb
