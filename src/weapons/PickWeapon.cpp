#include "weapons/PickWeapon.h"

#include "engine/core/Object.h"

#include "progression/Weapon.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponManager.h"

namespace hb {

HB_REGISTER(PickWeapon)

void PickWeapon::describe(Describe<PickWeapon>& d) {
  d.field("weapon", &PickWeapon::weapon)
      .field("weaponManager", &PickWeapon::weaponManager)
      .field("weaponController", &PickWeapon::weaponController);
}

}  // namespace hb
