#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class WeaponController;
class Weapon;
class WeaponManager;

/// The player fighter's weapon picker. Here only the held weapon, which the fighter clears when
/// it dies; arming, pickups and the skill and throw buttons come with the weapons.
class PickWeapon : public Component {
  HB_COMPONENT(PickWeapon)
 public:
  /// The record of the weapon last armed or picked.
  Weapon* weapon = nullptr;
  Ref<WeaponManager> weaponManager;
  /// The held weapon, or none.
  Ref<WeaponController> weaponController;
};

}  // namespace hb
