#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Weapon;
class WeaponManager;
class WeaponController;

/// Arms an enemy with the weapon whose id its match gave it. Here only the values the match
/// writes right after spawning the enemy; creating and placing the weapon comes with the
/// weapons.
class CreateWeaponE : public Component {
  HB_COMPONENT(CreateWeaponE)
 public:
  /// Id of the weapon to arm with; empty: the template's `weapon` record.
  std::string idItem;
  Weapon* weapon = nullptr;
  Ref<WeaponManager> weaponManager;
  /// Contact-damage override; 0: none.
  int damageWeaponBase = 0;
  /// Skill-damage override; 0: none.
  int damageWeaponSkill = 0;
  Ref<WeaponController> weaponController;
};

}  // namespace hb
