#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "fighters/EnemyArmer.h"

namespace hb {

class Weapon;
class WeaponManager;
class WeaponController;
class AI;

/// Arms an enemy, before its first frame, with the weapon whose id its match gave it (or the
/// template's record when the id names none). The weapon starts as triggers and turns solid a
/// second later. The match's damage overrides are written again every frame while the enemy
/// holds the weapon, so they survive the weapon's own reload from its record.
class CreateWeaponE : public EnemyArmer {
  HB_COMPONENT(CreateWeaponE)
 public:
  /// Id of the weapon to arm with; empty: the template's `weapon` record.
  std::string idItem;
  /// The record used.
  Weapon* weapon = nullptr;
  /// The catalogue; found in the scene when the template does not name it.
  Ref<WeaponManager> weaponManager;
  /// Contact-damage override; 0: none.
  int damageWeaponBase = 0;
  /// Skill-damage override; 0: none.
  int damageWeaponSkill = 0;
  /// Attachment points, as for the player.
  Ref<Object> head;
  Ref<Object> hand;
  Ref<Object> handRight;
  Ref<Object> leg;
  /// The held weapon.
  Ref<WeaponController> weaponController;
  /// The enemy's AI on the same object.
  Ref<::hb::AI> ai;

  /// Arms the enemy (before its first frame).
  void createWeapon();

  HeldWeapon* armedWeapon() const override;
  Object* catalogueObject() const override;

  void onStart() override;
  void onUpdate() override;

 private:
  void writeDamage();
};

}  // namespace hb
