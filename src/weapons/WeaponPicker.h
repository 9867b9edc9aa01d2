#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "fighters/WeaponHolder.h"
#include "weapons/WeaponPlacement.h"

namespace hb {

class WeaponController;
class Weapon;
class WeaponManager;
class PvpWeaponButtons;
class Button;
class Text;

/// A fighter's weapon picker, as the player's (PickWeapon) and player 2's (PickWeaponP2)
/// share it: arms the fighter before its first frame with the weapon equipped in the store,
/// wires the skill and throw/pick buttons, tracks the loose weapons ("unweapon") in reach of the
/// fighter's sensor and picks one up on request.
///
/// One throw/pick press runs setThrow then pickUpWeapon:
///   holding a weapon      throws it; the thrown object goes only at the end of the frame,
///                         so the pick step still sees it held and stops
///   empty-handed, near    picks up the weapon whose id the last reach contact saw
///   empty-handed, alone   "don't have weapon", nothing picked
///
/// Data names one of the two sides, never this.
class WeaponPicker : public WeaponHolder {
  HB_COMPONENT(WeaponPicker)
 public:
  /// A pickup is in reach.
  bool checkWeapon = false;
  /// A pickup was just taken: the next reach contact destroys the pickup object.
  bool destroyweapon = false;
  /// The record of the weapon last armed or picked.
  Weapon* weapon = nullptr;
  /// The catalogue; found in the scene when the template does not name it.
  Ref<WeaponManager> weaponManager;
  /// Attachment points of slots 0 (head), 1 (hand), 2 (leg) and of the second hand.
  Ref<Object> head;
  Ref<Object> hand;
  Ref<Object> handRight;
  Ref<Object> leg;
  /// The two-player battle screen; each player has a skill and a throw/pick button on it.
  Ref<PvpWeaponButtons> PVP;
  /// The held weapon, or none.
  Ref<WeaponController> weaponController;
  /// Id of the pickup in reach.
  std::string idItem;
  /// Label of the throw/pick button: "Throw" after a pickup, "Pick" after a throw.
  Ref<Text> text;

  void setSkill();
  void setThrow();
  void pickUpWeapon();
  /// Arms the fighter (before its first frame).
  void createWeapon();
  /// Empties weaponController.
  void letGoWeapon() override { weaponController = nullptr; }

  void onStart() override;
  void onTriggerBegin(Collider& other) override;
  void onTriggerStay(Collider& other) override;
  void onTriggerEnd(Collider& other) override;

 protected:
  /// `side`: the tag and layer placed weapons get; `writesSkillDamage`: placing also writes
  /// the record's skill damage into the weapon (the first player only).
  WeaponPicker(WeaponSide side, bool writesSkillDamage)
      : side_(side), writesSkillDamage_(writesSkillDamage) {}

  /// Takes the battle screen's controls the template does not name, before arming.
  virtual void findControls() {}
  /// Sets `weapon` from the catalogue walk: the last equipped item, the first item and the
  /// last item "01" (each null when there is none).
  virtual void chooseRecord(Weapon* equipped, Weapon* first, Weapon* last01) = 0;
  /// Binds the side's skill and throw/pick buttons.
  virtual void wireButtons() = 0;
  /// After a pickup was placed.
  virtual void picked() {}

  /// `button` calls setSkill; its earlier run-time listeners go.
  void bindSkill(Button* button);
  /// `button` calls setThrow, then pickUpWeapon; its earlier run-time listeners go.
  void bindThrowPick(Button* button);

 private:
  void place();
  void takeTouched(Collider& other);
  WeaponSide side_;
  bool writesSkillDamage_;
};

}  // namespace hb
