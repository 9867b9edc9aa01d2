#include "frontend/LevelPlay.h"

namespace hb {

HB_REGISTER(LevelPlay)

// The match describes its own fields.
void LevelPlay::describe(Describe<LevelPlay>& d) {}

}  // namespace hb
