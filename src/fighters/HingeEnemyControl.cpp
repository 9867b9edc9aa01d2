/*
 * Registers the enemy side under its own name, with all behaviour inherited.
 */
#include "fighters/HingeEnemyControl.h"

namespace hb {

HB_REGISTER(HingeEnemyControl)

void HingeEnemyControl::describe(Describe<HingeEnemyControl>& d) {
  d.base<HingeLimitKeeper>();
}

}  // namespace hb
