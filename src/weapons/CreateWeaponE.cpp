#include "weapons/CreateWeaponE.h"

#include "engine/core/Object.h"

#include "progression/Weapon.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponManager.h"

namespace hb {

HB_REGISTER(CreateWeaponE)

void CreateWeaponE::describe(Describe<CreateWeaponE>& d) {
  d.field("idItem", &CreateWeaponE::idItem)
      .field("weapon", &CreateWeaponE::weapon)
      .field("weaponManager", &CreateWeaponE::weaponManager)
      .field("damageWeaponBase", &CreateWeaponE::damageWeaponBase)
      .field("damageWeaponSkill", &CreateWeaponE::damageWeaponSkill)
      .field("weaponController", &CreateWeaponE::weaponController);
}

}  // namespace hb
