#include "frontend/PvpPlay.h"

namespace hb {

HB_REGISTER(PvpPlay)

// The match describes its own fields.
void PvpPlay::describe(Describe<PvpPlay>& d) {}

}  // namespace hb
