#include "weapons/PickWeapon.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "fighters/ContactTags.h"
#include "fighters/PlayerManager.h"
#include "matches/ControllerPvP.h"
#include "matches/LocalForPVP.h"
#include "matches/SetSkillController.h"
#include "progression/Quest.h"
#include "progression/Weapon.h"
#include "weapons/PickerActions.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponPlacement.h"

namespace hb {

HB_REGISTER(PickWeapon)

void PickWeapon::describe(Describe<PickWeapon>& d) {
  d.field("checkWeapon", &PickWeapon::checkWeapon)
      .field("destroyweapon", &PickWeapon::destroyweapon)
      .field("weapon", &PickWeapon::weapon)
      .field("weaponClone", &PickWeapon::weaponClone)
      .field("weaponManager", &PickWeapon::weaponManager)
      .field("head", &PickWeapon::head)
      .field("hand", &PickWeapon::hand)
      .field("handRight", &PickWeapon::handRight)
      .field("leg", &PickWeapon::leg)
      .field("setJoy", &PickWeapon::setJoy)
      .field("setJoy2", &PickWeapon::setJoy2)
      .field("PVP", &PickWeapon::PVP)
      .field("player", &PickWeapon::player)
      .field("weaponController", &PickWeapon::weaponController)
      .field("idItem", &PickWeapon::idItem)
      .field("skillWeapon", &PickWeapon::skillWeapon)
      .field("throwWeapon", &PickWeapon::throwWeapon)
      .field("pickWeapon", &PickWeapon::pickWeapon)
      .field("text", &PickWeapon::text)
      .field("quest", &PickWeapon::quest);
  d.method("setSkill", &PickWeapon::setSkill)
      .method("setThrow", &PickWeapon::setThrow)
      .method("pickUpWeapon", &PickWeapon::pickUpWeapon)
      .method("createWeapon", &PickWeapon::createWeapon);
}

void PickWeapon::onStart() {
  // A fighter made from a template finds the battle scene's catalogue and control sets when
  // the template does not name them.
  if (!weaponManager) weaponManager = scene().findObjectOfType<WeaponManager>();
  if (!PVP) PVP = scene().findObjectOfType<ControllerPvP>();
  if (!setJoy && !setJoy2) {
    std::vector<SetSkillController*> sets = scene().findObjectsOfType<SetSkillController>();
    if (sets.size() > 0) setJoy = sets[0];
    if (sets.size() > 1) setJoy2 = sets[1];
  }
  // The label of the throw/pick button is the one on the first control set's button.
  if (!text && setJoy && setJoy->thowAndPick)
    text = setJoy->thowAndPick->object().getComponentInChildren<Text>();
  createWeapon();
}

void PickWeapon::createWeapon() {
  weaponController = object().getComponentInChildren<WeaponController>();

  Weapon* equipped = nullptr;
  if (weaponManager) {
    for (Weapon* w : weaponManager->weaponItem) {
      if (!w) continue;
      if (w->checkUse) equipped = w;
      if (w->id == "01") weaponClone = w;
    }
  }
  weapon = equipped ? equipped : weaponClone;
  place();
  wireButtons();
}

void PickWeapon::place() {
  if (!weapon) return;
  WeaponSlots slots{head.get(), hand.get(), handRight.get(), leg.get()};
  Object* placed = placeWeapon(scene(), *weapon, slots, WeaponSide::Player);
  if (auto* wc = placed ? placed->getComponent<WeaponController>() : nullptr) {
    wc->DamageWeapon = weapon->damage;
    wc->DamageSkill = weapon->skillDamage;
  }
  weaponController = object().getComponentInChildren<WeaponController>();
}

void PickWeapon::wireButtons() {
  Ref<PickWeapon> self(this);
  auto skillButton = [&](const Ref<Button>& b) {
    if (!b) return;
    b->removeAllListeners();
    b->addListener([self] {
      if (PickWeapon* p = self.get()) p->setSkill();
    });
  };
  auto throwButton = [&](const Ref<Button>& b) {
    if (!b) return;
    b->removeAllListeners();
    b->addListener([self] {
      if (PickWeapon* p = self.get()) p->setThrow();
    });
    b->addListener([self] {
      if (PickWeapon* p = self.get()) p->pickUpWeapon();
    });
  };
  for (SetSkillController* set : {setJoy.get(), setJoy2.get()}) {
    if (!set) continue;
    skillButton(set->skill);
    throwButton(set->thowAndPick);
  }
  if (PVP) {
    skillButton(PVP->P1Skill);
    throwButton(PVP->P1Thow);
  }
}

void PickWeapon::setSkill() {
  fireHeldSkill(weaponController.get());
}

void PickWeapon::setThrow() {
  throwHeld(weaponController.get(), text.get());
}

void PickWeapon::pickUpWeapon() {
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
  if (quest) quest->addProgress();
  if (auto* pvp = object().getComponentInParent<LocalForPVP>(false)) {
    if (pvp->VFX1) pvp->VFX1->setActive(false);
    if (pvp->VFX2) pvp->VFX2->setActive(false);
  }
}

// ---- reach ---------------------------------------------------------------------------------

void PickWeapon::takeTouched(Collider& other) {
  if (!destroyweapon) return;
  removeTouchedPickup(scene(), other);
  destroyweapon = false;
}

void PickWeapon::onTriggerBegin(Collider& other) {
  if (other.object().tag != tags::kUnweapon) return;
  checkWeapon = true;
  takeTouched(other);
  if (weaponController) idItem = weaponController->id;
}

void PickWeapon::onTriggerStay(Collider& other) {
  if (other.object().tag != tags::kUnweapon) return;
  checkWeapon = true;
  takeTouched(other);
  if (WeaponController* loose = looseWeaponOf(other)) idItem = loose->id;
}

void PickWeapon::onTriggerEnd(Collider& other) {
  if (other.object().tag != tags::kUnweapon) return;
  checkWeapon = false;
}

}  // namespace hb
