/*
 * Registers the id carrier and lets the engine fill its one string.
 */
#include "progression/dataID.h"

namespace hb {

HB_REGISTER(dataID)

void dataID::describe(Describe<dataID>& d) {
  d.field("id", &dataID::id);
}

}  // namespace hb
