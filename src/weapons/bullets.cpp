/*
 * Registers a component and exposes its bullet and timeToFire fields by name.
 */
#include "weapons/bullets.h"

#include "engine/core/Object.h"

namespace hb {

HB_REGISTER(bullets)

void bullets::describe(Describe<bullets>& d) {
  d.field("bullet", &bullets::bullet).field("timeToFire", &bullets::timeToFire);
}

}  // namespace hb
