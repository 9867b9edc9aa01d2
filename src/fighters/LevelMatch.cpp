#include "fighters/LevelMatch.h"

namespace hb {

HB_REGISTER(LevelMatch)

// The match describes its own fields.
void LevelMatch::describe(Describe<LevelMatch>& d) {
  d.base<LevelPlay>();
}

}  // namespace hb
