/*
 * Registers the one tunable delay and passes it to SkillLifetime::countdown on every update.
 */
#include "weapons/destroyer.h"

#include "weapons/SkillLifetime.h"

namespace hb {

HB_REGISTER(destroyer)

void destroyer::describe(Describe<destroyer>& d) {
  d.field("timeToDestroy", &destroyer::timeToDestroy);
}

void destroyer::onUpdate() {
  SkillLifetime::countdown(*this, timeToDestroy);
}

}  // namespace hb
