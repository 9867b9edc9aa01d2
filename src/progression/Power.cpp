/*
 * Describes a power's seven fields to reflection, the owned count among them, with iconPower
 * marked as a sprite name.
 */
#include "progression/Power.h"

namespace hb {

HB_REGISTER(Power)

void Power::describe(Describe<Power>& d) {
  d.field("id", &Power::id)
      .field("namePower", &Power::namePower)
      .field("iconPower", &Power::iconPower, spriteName)
      .field("amount", &Power::amount)
      .field("maxAmount", &Power::maxAmount)
      .field("description", &Power::description)
      .field("cost", &Power::cost);
}

}  // namespace hb
