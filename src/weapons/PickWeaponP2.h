#pragma once
#include "engine/core/Ref.h"
#include "weapons/WeaponPicker.h"

namespace hb {

class EnemyManager;

/// The weapon picker of player 2 in a two-player match (WeaponPicker on the enemy side).
/// Where it differs from the player's:
///
///   point            PickWeaponP2
///   buttons          P2Skill / P2Thow
///   default record   the first catalogue item
///   tag and layer    "weaponEnemy", 10
///   damage written   DamageWeapon only
///   on pickup        nothing more
class PickWeaponP2 : public WeaponPicker {
  HB_COMPONENT(PickWeaponP2)
 public:
  PickWeaponP2();

  /// Not used.
  Ref<EnemyManager> player;

 protected:
  void chooseRecord(Weapon* equipped, Weapon* first, Weapon* last01) override;
  void wireButtons() override;
};

}  // namespace hb
