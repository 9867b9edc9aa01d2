#include "fighters/SurvivalMatch.h"

namespace hb {

HB_REGISTER(SurvivalMatch)

// The match describes its own fields.
void SurvivalMatch::describe(Describe<SurvivalMatch>& d) {
  d.base<SurvivalPlay>();
}

}  // namespace hb
