/*
 * Arms an enemy at start: it resolves the weapon record, places the weapon on the enemy's
 * attachment points, turns it into triggers, writes the damage values and then informs the AI. The
 * same damage step runs again on each update, so record and overrides are read afresh while the
 * enemy is armed.
 */
#include "weapons/CreateWeaponE.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "fighters/AI.h"
#include "progression/Weapon.h"
#include "weapons/CloneWeaponController.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponPlacement.h"

namespace hb {

HB_REGISTER(CreateWeaponE)

void CreateWeaponE::describe(Describe<CreateWeaponE>& d) {
  d.base<EnemyArmer>()
      .field("idItem", &CreateWeaponE::idItem)
      .field("weapon", &CreateWeaponE::weapon)
      .field("weaponManager", &CreateWeaponE::weaponManager)
      .field("damageWeaponBase", &CreateWeaponE::damageWeaponBase)
      .field("damageWeaponSkill", &CreateWeaponE::damageWeaponSkill)
      .field("head", &CreateWeaponE::head)
      .field("hand", &CreateWeaponE::hand)
      .field("handRight", &CreateWeaponE::handRight)
      .field("leg", &CreateWeaponE::leg)
      .field("weaponController", &CreateWeaponE::weaponController)
      .field("ai", &CreateWeaponE::ai);
  d.method("createWeapon", &CreateWeaponE::createWeapon);
}

HeldWeapon* CreateWeaponE::armedWeapon() const {
  return weaponController.get();
}

Object* CreateWeaponE::catalogueObject() const {
  return weaponManager ? &weaponManager->object() : nullptr;
}

void CreateWeaponE::onStart() {
  if (!weaponManager) weaponManager = scene().findObjectOfType<WeaponManager>();
  createWeapon();
}

void CreateWeaponE::createWeapon() {
  ai = object().getComponent<AI>();
  // Picks up a controller already among the children, so armedWeapon() still has an answer if one
  // of the returns below ends the arming early.
  weaponController = object().getComponentInChildren<WeaponController>();

  // An id the catalogue does not know leaves the template's record in place.
  if (Weapon* w = weaponManager ? weaponManager->find(idItem) : nullptr) weapon = w;
  if (!weapon) return;

  WeaponSlots slots{head.get(), hand.get(), handRight.get(), leg.get()};
  Object* placed = placeWeapon(scene(), *weapon, slots, WeaponSide::Enemy);
  if (!placed) return;
  if (auto* main = placed->getComponent<WeaponController>()) {
    // The second-hand object is switched through its own reference, in addition to the placed
    // weapon below.
    if (main->rightHands) makeTriggers(main->rightHands->object());
  }
  makeTriggers(*placed);
  weaponController = placed->getComponent<WeaponController>();
  writeDamage();

  weaponController = object().getComponentInChildren<WeaponController>();
  // Comes last, so that the weapon is placed and has its damage before the AI is told.
  if (ai) ai->setWeaponController();
}

void CreateWeaponE::writeDamage() {
  // Updates also run for an enemy that could not be armed, so both pointers are checked here.
  if (!weaponController || !weapon) return;
  weaponController->DamageWeapon =
      damageWeaponBase != 0 ? static_cast<float>(damageWeaponBase) : weapon->damage;
  weaponController->DamageSkill =
      damageWeaponSkill != 0 ? static_cast<float>(damageWeaponSkill) : weapon->skillDamage;
}

void CreateWeaponE::onUpdate() {
  writeDamage();
}

}  // namespace hb
