/*
 * Describes a coin offer's fields to reflection, with the icon marked as a sprite name.
 */
#include "progression/IAP.h"

namespace hb {

HB_REGISTER(IAP)

void IAP::describe(Describe<IAP>& d) {
  d.field("id", &IAP::id)
      .field("name", &IAP::name)
      .field("icon", &IAP::icon, spriteName)
      .field("coins", &IAP::coins)
      .field("cost", &IAP::cost)
      .field("packageName", &IAP::packageName);
}

}  // namespace hb
