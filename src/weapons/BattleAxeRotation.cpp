/*
 * Turns the object a little per frame while its countdown lasts.
 */
#include "weapons/BattleAxeRotation.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "weapons/SkillMotion.h"

namespace hb {

HB_REGISTER(BattleAxeRotation)

void BattleAxeRotation::describe(Describe<BattleAxeRotation>& d) {
  d.field("duration", &BattleAxeRotation::duration)
      .field("timeToStop", &BattleAxeRotation::timeToStop);
}

void BattleAxeRotation::onUpdate() {
  float dt = time().delta();
  timeToStop -= dt;
  // The time is taken off first, so the frame that crosses zero no longer turns. The defaults give
  // 0.5 * 10 = 5 degrees per second for one second.
  if (timeToStop >= 0) SkillMotion::turnForward(object(), duration * dt * 10);
}

}  // namespace hb
