#include "fighters/AI.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

namespace hb {

HB_REGISTER(AI)

void AI::describe(Describe<AI>& d) {
  d.field("target", &AI::target)
      .field("force", &AI::force)
      .field("DistanceActiveAi", &AI::DistanceActiveAi)
      .field("timeSkill", &AI::timeSkill)
      .field("timeToMoveTarget", &AI::timeToMoveTarget);
  d.method("DropWeapon", &AI::DropWeapon);
}

void AI::DropWeapon() {
  if (Random::range(0, 100) < 70) return;
  Log::info("don't have weapon");
}

}  // namespace hb
