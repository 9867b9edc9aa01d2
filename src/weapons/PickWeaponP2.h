#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class WeaponController;
class Weapon;
class WeaponManager;
class ControllerPvP;
class EnemyManager;
class Text;

/// The weapon picker of player 2 in a two-player match: PickWeapon on the enemy side.
///
///   point                   PickWeapon                      PickWeaponP2
///   buttons                 setJoy, setJoy2, P1Skill/P1Thow P2Skill / P2Thow
///   default record          the item "01"                   the first catalogue item
///   tag and layer           "weapon", 8                     "weaponEnemy", 10
///   damage written          DamageWeapon and DamageSkill    DamageWeapon only
///   on pickup               quest +1, drop markers hidden   neither
class PickWeaponP2 : public Component {
  HB_COMPONENT(PickWeaponP2)
 public:
  bool checkWeapon = false;
  bool destroyweapon = false;
  Weapon* weapon = nullptr;
  Ref<WeaponManager> weaponManager;
  Ref<Object> head;
  Ref<Object> hand;
  Ref<Object> handRight;
  Ref<Object> leg;
  /// The two-player battle screen; player 2 uses P2Skill and P2Thow.
  Ref<ControllerPvP> PVP;
  /// Not used.
  Ref<EnemyManager> player;
  Ref<WeaponController> weaponController;
  std::string idItem;
  Ref<Text> text;

  void setSkill();
  void setThrow();
  void pickUpWeapon();
  void createWeapon();

  void onStart() override;
  void onTriggerBegin(Collider& other) override;
  void onTriggerStay(Collider& other) override;
  void onTriggerEnd(Collider& other) override;

 private:
  void place();
  void takeTouched(Collider& other);
};

}  // namespace hb
