#include "fighters/PvpMatch.h"

#include "engine/core/Object.h"

namespace hb {

HB_REGISTER(PvpMatch)

// The match describes its own fields, in its own order.
void PvpMatch::describe(Describe<PvpMatch>& d) {
  d.base<PvpPlay>();
}

}  // namespace hb
