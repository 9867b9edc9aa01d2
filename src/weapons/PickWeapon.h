#pragma once
#include "engine/core/Ref.h"
#include "weapons/WeaponPicker.h"

namespace hb {

class ControlPanel;
class PlayerManager;
class Quest;

/// The player fighter's weapon picker (WeaponPicker on the player side). Where it differs from
/// player 2's:
///
///   point            PickWeapon
///   buttons          both control sets (setJoy, setJoy2) and P1Skill / P1Thow
///   default record   the catalogue's (last) item "01"; without one, the template's value
///   tag and layer    "weapon", 8
///   damage written   DamageWeapon and DamageSkill
///   on pickup        quest +1, the two-player drop markers hidden
class PickWeapon : public WeaponPicker {
  HB_COMPONENT(PickWeapon)
 public:
  PickWeapon();

  /// The default record.
  Weapon* weaponClone = nullptr;
  /// The two control sets of the battle screen (right- and left-handed layouts).
  Ref<ControlPanel> setJoy;
  Ref<ControlPanel> setJoy2;
  /// Not used.
  Ref<PlayerManager> player;
  /// Not used.
  Ref<Button> skillWeapon;
  Ref<Button> throwWeapon;
  Ref<Button> pickWeapon;
  /// Counts weapons picked up.
  Quest* quest = nullptr;

 protected:
  void findControls() override;
  void chooseRecord(Weapon* equipped, Weapon* first, Weapon* last01) override;
  void wireButtons() override;
  void picked() override;
};

}  // namespace hb
