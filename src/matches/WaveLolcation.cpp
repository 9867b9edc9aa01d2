/*
 * Registers the spawn point marker and exposes its single field to reflection.
 */
#include "matches/WaveLolcation.h"

#include "engine/core/Object.h"

namespace hb {

HB_REGISTER(WaveLolcation)

void WaveLolcation::describe(Describe<WaveLolcation>& d) {
  d.field("played", &WaveLolcation::played);
}

}  // namespace hb
