#include "frontend/MatchVerdict.h"

namespace hb {

HB_REGISTER(MatchVerdict)

// The damage system describes its own fields.
void MatchVerdict::describe(Describe<MatchVerdict>& d) {}

}  // namespace hb
