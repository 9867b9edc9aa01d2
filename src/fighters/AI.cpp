#include "fighters/AI.h"

#include "engine/core/Object.h"

namespace hb {

HB_REGISTER(AI)

void AI::describe(Describe<AI>& d) {
  d.field("target", &AI::target)
      .field("force", &AI::force)
      .field("DistanceActiveAi", &AI::DistanceActiveAi)
      .field("timeSkill", &AI::timeSkill)
      .field("timeToMoveTarget", &AI::timeToMoveTarget);
}

}  // namespace hb
