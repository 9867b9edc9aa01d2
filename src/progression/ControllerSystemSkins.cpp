/*
 * Describes the costume list and the hpForPVP number for reflection, with no behaviour of its own
 * here.
 */
#include "progression/ControllerSystemSkins.h"

#include "progression/Cotsume.h"

namespace hb {

HB_REGISTER(ControllerSystemSkins)

void ControllerSystemSkins::describe(Describe<ControllerSystemSkins>& d) {
  d.field("cotsume", &ControllerSystemSkins::cotsume)
      .field("hpForPVP", &ControllerSystemSkins::hpForPVP);
}

}  // namespace hb
