#include "matches/LocalForSurvival.h"

#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"
#include "fighters/AI.h"
#include "fighters/EnemyManager.h"

namespace hb {

HB_REGISTER(LocalForSurvival)

void LocalForSurvival::describe(Describe<LocalForSurvival>& d) {
  d.field("secondchange", &LocalForSurvival::secondchange);
  d.method("FreezeEnemy", &LocalForSurvival::FreezeEnemy);
  d.routine("ActivelMove", &LocalForSurvival::ActivelMove);
}

void LocalForSurvival::FreezeEnemy() {
  for (EnemyManager* e : object().getComponentsInChildren<EnemyManager>()) {
    if (auto* rb = e->object().getComponent<RigidBody>())
      rb->setBodyType(RigidBody::BodyType::Static);
    if (auto* ai = e->object().getComponent<AI>()) ai->setEnabled(false);
  }
  startRoutine(ActivelMove());
}

Routine LocalForSurvival::ActivelMove() {
  co_await seconds(3);
  for (EnemyManager* e : object().getComponentsInChildren<EnemyManager>()) {
    if (auto* rb = e->object().getComponent<RigidBody>())
      rb->setBodyType(RigidBody::BodyType::Dynamic);
    if (auto* ai = e->object().getComponent<AI>()) ai->setEnabled(true);
  }
}

}  // namespace hb
