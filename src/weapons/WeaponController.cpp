#include "weapons/WeaponController.h"

namespace hb {

HB_REGISTER(WeaponController)

void WeaponController::describe(Describe<WeaponController>& d) {
  d.field("DamageWeapon", &WeaponController::DamageWeapon)
      .field("DamageSkill", &WeaponController::DamageSkill)
      .field("enableWeapon", &WeaponController::enableWeapon);
}

}  // namespace hb
