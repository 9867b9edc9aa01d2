/*
 * Arms a fighter at start and then swaps its weapon on button presses. Start-up resolves the
 * catalogue and controls, lets the subclass choose a record, places it and wires the buttons.
 * Later, sensor contacts keep checkWeapon and idItem current, and pickUpWeapon reads both to
 * choose the next record. Arming and picking share place(), which also refreshes weaponController,
 * the reference the buttons act on.
 */
#include "weapons/WeaponPicker.h"

#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "fighters/ContactTags.h"
#include "progression/Weapon.h"
#include "weapons/PickerActions.h"
#include "weapons/PvpWeaponButtons.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponManager.h"

namespace hb {

HB_REGISTER(WeaponPicker)

void WeaponPicker::describe(Describe<WeaponPicker>& d) {
  d.base<WeaponHolder>()
      .field("checkWeapon", &WeaponPicker::checkWeapon)
      .field("destroyweapon", &WeaponPicker::destroyweapon)
      .field("weapon", &WeaponPicker::weapon)
      .field("weaponManager", &WeaponPicker::weaponManager)
      .field("head", &WeaponPicker::head)
      .field("hand", &WeaponPicker::hand)
      .field("handRight", &WeaponPicker::handRight)
      .field("leg", &WeaponPicker::leg)
      .field("PVP", &WeaponPicker::PVP)
      .field("weaponController", &WeaponPicker::weaponController)
      .field("idItem", &WeaponPicker::idItem)
      .field("text", &WeaponPicker::text);
  d.method("setSkill", &WeaponPicker::setSkill)
      .method("setThrow", &WeaponPicker::setThrow)
      .method("pickUpWeapon", &WeaponPicker::pickUpWeapon)
      .method("createWeapon", &WeaponPicker::createWeapon);
}

void WeaponPicker::onStart() {
  // A fighter made from a template finds the battle scene's catalogue and controls when the
  // template does not name them.
  if (!weaponManager) weaponManager = scene().findObjectOfType<WeaponManager>();
  if (!PVP) PVP = scene().findObjectOfType<PvpWeaponButtons>();
  // Must precede createWeapon, which ends by wiring the buttons found here.
  findControls();
  createWeapon();
}

void WeaponPicker::createWeapon() {
  // This result stands if no record gets chosen, because place() then returns before its own
  // look-up.
  weaponController = object().getComponentInChildren<WeaponController>();

  Weapon* equipped = nullptr;
  Weapon* first = nullptr;
  Weapon* last01 = nullptr;
  if (weaponManager) {
    // One walk gathers all three candidates. For ids 02, 01, 01 with the first two equipped, first
    // is the 02 item, equipped the second item and last01 the third.
    for (Weapon* w : weaponManager->weaponItem) {
      if (!w) continue;
      if (!first) first = w;
      if (w->checkUse) equipped = w;
      if (w->id == "01") last01 = w;
    }
  }
  chooseRecord(equipped, first, last01);
  place();
  wireButtons();
}

void WeaponPicker::place() {
  if (!weapon) return;
  WeaponSlots slots{head.get(), hand.get(), handRight.get(), leg.get()};
  Object* placed = placeWeapon(scene(), *weapon, slots, side_);
  // A missing template yields null: no damage is written, but the look-up below still runs.
  if (auto* wc = placed ? placed->getComponent<WeaponController>() : nullptr) {
    wc->DamageWeapon = weapon->damage;
    if (writesSkillDamage_) wc->DamageSkill = weapon->skillDamage;
  }
  // Searching below the fighter means a weapon left unattached is not found and does not count as
  // held.
  weaponController = object().getComponentInChildren<WeaponController>();
}

namespace {
// A button listener that runs `action` on the picker for as long as the picker exists.
std::function<void()> callOn(WeaponPicker* picker, void (WeaponPicker::*action)()) {
  // The listener can outlive the picker, so it looks the picker up at each press and does nothing
  // once it is gone.
  return [self = Ref<WeaponPicker>(picker), action] {
    if (WeaponPicker* p = self.get()) (p->*action)();
  };
}
}  // namespace

void WeaponPicker::bindSkill(Button* button) {
  if (!button) return;
  // Without this, arming again would stack listeners and one press would fire twice.
  button->removeAllListeners();
  button->addListener(callOn(this, &WeaponPicker::setSkill));
}

void WeaponPicker::bindThrowPick(Button* button) {
  if (!button) return;
  button->removeAllListeners();
  // Throw has to come first: in the reverse order an empty-handed press would pick a weapon up and
  // throw it at once.
  button->addListener(callOn(this, &WeaponPicker::setThrow));
  button->addListener(callOn(this, &WeaponPicker::pickUpWeapon));
}

void WeaponPicker::setSkill() {
  fireHeldSkill(weaponController.get());
}

void WeaponPicker::setThrow() {
  throwHeld(weaponController.get(), text.get());
}

void WeaponPicker::pickUpWeapon() {
  if (weaponController) {
    checkWeapon = false;
    Log::info("don't see any weapon close!");
    return;
  }
  if (!checkWeapon) return;
  // An id the catalogue lacks leaves the previous record in weapon, and that one is placed.
  if (Weapon* w = weaponManager ? weaponManager->find(idItem) : nullptr) weapon = w;
  if (text) text->text = "Throw";
  place();
  // No collider is at hand here, so the loose object's removal is left to the next begin or stay
  // contact.
  destroyweapon = true;
  picked();
}

// ---- reach ---------------------------------------------------------------------------------

void WeaponPicker::takeTouched(Collider& other) {
  if (!destroyweapon) return;
  removeTouchedPickup(scene(), other);
  destroyweapon = false;
}

void WeaponPicker::onTriggerBegin(Collider& other) {
  if (other.object().tag != tags::kUnweapon) return;
  checkWeapon = true;
  takeTouched(other);
  if (weaponController) idItem = weaponController->id;
}

void WeaponPicker::onTriggerStay(Collider& other) {
  if (other.object().tag != tags::kUnweapon) return;
  checkWeapon = true;
  takeTouched(other);
  // Refreshed on every stay contact, so with two pickups in reach the last one reported decides
  // what a press picks.
  if (WeaponController* loose = looseWeaponOf(other)) idItem = loose->id;
}

void WeaponPicker::onTriggerEnd(Collider& other) {
  if (other.object().tag != tags::kUnweapon) return;
  // idItem keeps its old value, which is harmless while checkWeapon is false. If another pickup is
  // still in reach, its next stay contact sets the flag again.
  checkWeapon = false;
}

}  // namespace hb
