/*
 * Registers the marker; with no fields, describe has nothing to bind.
 */
#include "weapons/CloneWeaponController.h"

namespace hb {

HB_REGISTER(CloneWeaponController)

void CloneWeaponController::describe(Describe<CloneWeaponController>&) {}

}  // namespace hb
