/*
 * Switches the bodies and AI of the enemies below a match off and on. Each call looks the enemies
 * up afresh and times nothing, so the caller has to call release after kSeconds.
 */
#include "matches/EnemyFreeze.h"

#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"
#include "fighters/AI.h"
#include "fighters/EnemyManager.h"

namespace hb {

namespace {
void setMoving(Object& match, bool moving) {
  for (EnemyManager* e : match.getComponentsInChildren<EnemyManager>()) {
    if (auto* rb = e->object().getComponent<RigidBody>())
      rb->setBodyType(moving ? RigidBody::BodyType::Dynamic : RigidBody::BodyType::Static);
    if (auto* ai = e->object().getComponent<AI>()) ai->setEnabled(moving);
  }
}
}  // namespace

void EnemyFreeze::hold(Object& match) {
  setMoving(match, false);
}

void EnemyFreeze::release(Object& match) {
  setMoving(match, true);
}

}  // namespace hb
