#include "frontend/SurvivalPlay.h"

namespace hb {

HB_REGISTER(SurvivalPlay)

// The match describes its own fields.
void SurvivalPlay::describe(Describe<SurvivalPlay>& d) {}

}  // namespace hb
