/*
 * Turns the object each frame by `speed` x frame time: 720 at 0.02 s is 14.4 degrees clockwise.
 */
#include "weapons/SkillSpin.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "weapons/SkillMotion.h"

namespace hb {

HB_REGISTER(SkillSpin)

void SkillSpin::describe(Describe<SkillSpin>& d) {
  d.field("speed", &SkillSpin::speed);
}

void SkillSpin::onUpdate() {
  SkillMotion::spin(object(), speed, time().delta(), 1);
}

}  // namespace hb
