/*
 * Gives the survival match its freeze power by holding the enemies under its object and starting a
 * routine that releases them after a delay.
 */
#include "matches/LocalForSurvival.h"

#include "engine/core/Object.h"
#include "matches/EnemyFreeze.h"

namespace hb {

HB_REGISTER(LocalForSurvival)

void LocalForSurvival::describe(Describe<LocalForSurvival>& d) {
  d.base<SurvivalMatch>().field("secondchange", &LocalForSurvival::secondchange);
  d.method("FreezeEnemy", &LocalForSurvival::FreezeEnemy);
  d.routine("ActivelMove", &LocalForSurvival::ActivelMove);
}

void LocalForSurvival::FreezeEnemy() {
  EnemyFreeze::hold(object());
  startRoutine(ActivelMove());
}

Routine LocalForSurvival::ActivelMove() {
  // The level match waits for the same constant, so both freezes last equally long.
  co_await seconds(EnemyFreeze::kSeconds);
  EnemyFreeze::release(object());
}

}  // namespace hb
