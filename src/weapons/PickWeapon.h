#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class WeaponController;
class Weapon;
class WeaponManager;
class SetSkillController;
class ControllerPvP;
class PlayerManager;
class Button;
class Text;
class Quest;

/// The player fighter's weapon picker: arms the fighter before its first frame with the weapon
/// equipped in the store (or the default "01"), wires the skill and throw/pick buttons, tracks
/// the loose weapons ("unweapon") in reach of the fighter's sensor and picks one up on request.
///
/// One throw/pick press runs setThrow then pickUpWeapon:
///   holding a weapon      throws it; the thrown object goes only at the end of the frame,
///                         so the pick step still sees it held and stops
///   empty-handed, near    picks up the weapon whose id the last reach contact saw
///   empty-handed, alone   "don't have weapon", nothing picked
class PickWeapon : public Component {
  HB_COMPONENT(PickWeapon)
 public:
  /// A pickup is in reach.
  bool checkWeapon = false;
  /// A pickup was just taken: the next reach contact destroys the pickup object.
  bool destroyweapon = false;
  /// The record of the weapon last armed or picked.
  Weapon* weapon = nullptr;
  /// The default record: the catalogue's (last) item "01"; without one, the template's value.
  Weapon* weaponClone = nullptr;
  /// The catalogue; found in the scene when the template does not name it.
  Ref<WeaponManager> weaponManager;
  /// Attachment points of slots 0 (head), 1 (hand), 2 (leg) and of the second hand.
  Ref<Object> head;
  Ref<Object> hand;
  Ref<Object> handRight;
  Ref<Object> leg;
  /// The two control sets of the battle screen (right- and left-handed layouts).
  Ref<SetSkillController> setJoy;
  Ref<SetSkillController> setJoy2;
  /// The two-player battle screen; player 1 uses P1Skill and P1Thow.
  Ref<ControllerPvP> PVP;
  /// Not used.
  Ref<PlayerManager> player;
  /// The held weapon, or none.
  Ref<WeaponController> weaponController;
  /// Id of the pickup in reach.
  std::string idItem;
  /// Not used.
  Ref<Button> skillWeapon;
  Ref<Button> throwWeapon;
  Ref<Button> pickWeapon;
  /// Label of the throw/pick button: "Throw" after a pickup, "Pick" after a throw.
  Ref<Text> text;
  /// Counts weapons picked up.
  Quest* quest = nullptr;

  void setSkill();
  void setThrow();
  void pickUpWeapon();
  /// Arms the fighter (before its first frame).
  void createWeapon();

  void onStart() override;
  void onTriggerBegin(Collider& other) override;
  void onTriggerStay(Collider& other) override;
  void onTriggerEnd(Collider& other) override;

 private:
  void place();
  void wireButtons();
  void takeTouched(Collider& other);
};

}  // namespace hb
