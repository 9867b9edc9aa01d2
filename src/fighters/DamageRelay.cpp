#include "fighters/DamageRelay.h"

namespace hb {

HB_REGISTER(DamageRelay)

// The damage system that carries the relay describes its fields, in its own order.
void DamageRelay::describe(Describe<DamageRelay>& d) {
  d.base<MatchVerdict>();
}

}  // namespace hb
