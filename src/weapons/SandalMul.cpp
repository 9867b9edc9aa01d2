/*
 * One countdown drives the launcher: when timeDelay runs out, the flash and the shot go off, the
 * countdown is refilled from the copy taken at start, and sum goes up. The lifetime is ticked only
 * once sum has reached numberFire.
 */
#include "weapons/SandalMul.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "weapons/SkillSide.h"

namespace hb {

HB_REGISTER(SandalMul)

void SandalMul::describe(Describe<SandalMul>& d) {
  d.field("timeToDestroy", &SandalMul::timeToDestroy)
      .field("numberFire", &SandalMul::numberFire)
      .field("timeDelay", &SandalMul::timeDelay)
      .field("timeDelayClone", &SandalMul::timeDelayClone)
      .field("sum", &SandalMul::sum)
      .field("checkM24", &SandalMul::checkM24)
      .field("prefab", &SandalMul::prefab)
      .field("VFX", &SandalMul::VFX);
  d.routine("waitHideVFX", &SandalMul::waitHideVFX);
}

void SandalMul::onStart() {
  timeDelayClone = timeDelay;
  // Changed after the copy is taken, so only the first wait is short: with a delay of 0.5, shots
  // come at about 0.1, 0.6 and 1.1 seconds.
  if (checkM24) timeDelay = 0.1f;
}

void SandalMul::onUpdate() {
  timeDelay -= time().delta();
  if (timeDelay <= 0) {
    if (VFX) {
      VFX->setActive(true);
      startRoutine(waitHideVFX());
    }
    if (prefab) {
      // Tagged before the copy exists, so that its components see their side on creation.
      SkillSide::passTag(object(), *prefab);
      scene().instantiate(*prefab, object().position(), object().rotation())->setActive(true);
    }
    timeDelay = timeDelayClone;
    sum += 1;
  }
  if (sum >= numberFire) life_.tick(*this, timeToDestroy);
}

Routine SandalMul::waitHideVFX() {
  co_await seconds(0.3f);
  if (VFX) VFX->setActive(false);
}

}  // namespace hb
