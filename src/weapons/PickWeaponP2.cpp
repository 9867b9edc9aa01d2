#include "weapons/PickWeaponP2.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "fighters/ContactTags.h"
#include "fighters/EnemyManager.h"
#include "matches/ControllerPvP.h"
#include "progression/Weapon.h"
#include "weapons/PickerActions.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponPlacement.h"

namespace hb {

HB_REGISTER(PickWeaponP2)

void PickWeaponP2::describe(Describe<PickWeaponP2>& d) {
  d.field("checkWeapon", &PickWeaponP2::checkWeapon)
      .field("destroyweapon", &PickWeaponP2::destroyweapon)
      .field("weapon", &PickWeaponP2::weapon)
      .field("weaponManager", &PickWeaponP2::weaponManager)
      .field("head", &PickWeaponP2::head)
      .field("hand", &PickWeaponP2::hand)
      .field("handRight", &PickWeaponP2::handRight)
      .field("leg", &PickWeaponP2::leg)
      .field("PVP", &PickWeaponP2::PVP)
      .field("player", &PickWeaponP2::player)
      .field("weaponController", &PickWeaponP2::weaponController)
      .field("idItem", &PickWeaponP2::idItem)
      .field("text", &PickWeaponP2::text);
  d.method("setSkill", &PickWeaponP2::setSkill)
      .method("setThrow", &PickWeaponP2::setThrow)
      .method("pickUpWeapon", &PickWeaponP2::pickUpWeapon)
      .method("createWeapon", &PickWeaponP2::createWeapon);
}

void PickWeaponP2::onStart() {
  if (!weaponManager) weaponManager = scene().findObjectOfType<WeaponManager>();
  if (!PVP) PVP = scene().findObjectOfType<ControllerPvP>();
  createWeapon();
}

void PickWeaponP2::createWeapon() {
  weaponController = object().getComponentInChildren<WeaponController>();

  Weapon* equipped = nullptr;
  Weapon* first = nullptr;
  if (weaponManager) {
    for (Weapon* w : weaponManager->weaponItem) {
      if (!w) continue;
      if (!first) first = w;
      if (w->checkUse) equipped = w;
    }
  }
  if (equipped)
    weapon = equipped;
  else if (first)
    weapon = first;
  place();

  if (!PVP) return;
  Ref<PickWeaponP2> self(this);
  if (Button* b = PVP->P2Skill.get()) {
    b->removeAllListeners();
    b->addListener([self] {
      if (PickWeaponP2* p = self.get()) p->setSkill();
    });
  }
  if (Button* b = PVP->P2Thow.get()) {
    b->removeAllListeners();
    b->addListener([self] {
      if (PickWeaponP2* p = self.get()) p->setThrow();
    });
    b->addListener([self] {
      if (PickWeaponP2* p = self.get()) p->pickUpWeapon();
    });
  }
}

void PickWeaponP2::place() {
  if (!weapon) return;
  WeaponSlots slots{head.get(), hand.get(), handRight.get(), leg.get()};
  Object* placed = placeWeapon(scene(), *weapon, slots, WeaponSide::Enemy);
  if (auto* wc = placed ? placed->getComponent<WeaponController>() : nullptr)
    wc->DamageWeapon = weapon->damage;
  weaponController = object().getComponentInChildren<WeaponController>();
}

void PickWeaponP2::setSkill() {
  fireHeldSkill(weaponController.get());
}

void PickWeaponP2::setThrow() {
  throwHeld(weaponController.get(), text.get());
}

void PickWeaponP2::pickUpWeapon() {
  if (weaponController) {
    checkWeapon = false;
    Log::info("don't see any weapon close!");
    return;
  }
  if (!checkWeapon) return;
  if (Weapon* w = weaponManager ? weaponManager->find(idItem) : nullptr) weapon = w;
  if (text) text->text = "Throw";
  place();
  destroyweapon = true;
}

void PickWeaponP2::takeTouched(Collider& other) {
  if (!destroyweapon) return;
  removeTouchedPickup(scene(), other);
  destroyweapon = false;
}

void PickWeaponP2::onTriggerBegin(Collider& other) {
  if (other.object().tag != tags::kUnweapon) return;
  checkWeapon = true;
  takeTouched(other);
  if (weaponController) idItem = weaponController->id;
}

void PickWeaponP2::onTriggerStay(Collider& other) {
  if (other.object().tag != tags::kUnweapon) return;
  checkWeapon = true;
  takeTouched(other);
  if (WeaponController* loose = looseWeaponOf(other)) idItem = loose->id;
}

void PickWeaponP2::onTriggerEnd(Collider& other) {
  if (other.object().tag != tags::kUnweapon) return;
  checkWeapon = false;
}

}  // namespace hb
