/*
 * Registers the gate asset and binds its one number for loading.
 */
#include "progression/level.h"

namespace hb {

HB_REGISTER(level)

void level::describe(Describe<level>& d) {
  d.field("levelplayer", &level::levelplayer);
}

}  // namespace hb
