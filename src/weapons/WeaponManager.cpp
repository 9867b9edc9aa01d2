#include "weapons/WeaponManager.h"

#include "progression/Weapon.h"

namespace hb {

HB_REGISTER(WeaponManager)

void WeaponManager::describe(Describe<WeaponManager>& d) {
  d.field("weaponItem", &WeaponManager::weaponItem);
}

}  // namespace hb
