#include "progression/WeaponStoreUI.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Saturate.h"
#include "progression/SaveSystem.h"
#include "progression/StoredPrefs.h"
#include "progression/Weapon.h"
#include "progression/dataID.h"
#include "progression/level.h"

namespace hb {

HB_REGISTER(WeaponStoreUI)

namespace {

// A damage as the weapon file holds it, made fit for play: never below 0 (a blow does not heal)
// and never beyond what an int holds, so that a whole number taken from it (an upgrade step is
// one) stays defined. Upgrades may lift a damage past the weapon's maxdamage, so that is no
// bound. A NaN is no damage at all and leaves the weapon's current value.
float savedDamage(float saved, float current) {
  return clampFinite(saved, 0, kIntMaxAsFloat, current);
}

}  // namespace

void WeaponStoreUI::describe(Describe<WeaponStoreUI>& d) {
  d.field("StoreWeapon", &WeaponStoreUI::StoreWeapon)
      .field("PrefabButton", &WeaponStoreUI::PrefabButton)
      .field("dataButtonBuy", &WeaponStoreUI::dataButtonBuy)
      .field("idToCheck", &WeaponStoreUI::idToCheck)
      .field("level", &WeaponStoreUI::level)
      .field("weapon", &WeaponStoreUI::weapon)
      .field("coinsUpgrade", &WeaponStoreUI::coinsUpgrade)
      .field("SumVideo", &WeaponStoreUI::SumVideo);
  d.method("SaveWeapon", &WeaponStoreUI::SaveWeapon)
      .method("Loadweapon", &WeaponStoreUI::Loadweapon)
      .method("Reset", &WeaponStoreUI::Reset)
      .method("ResetVideo", &WeaponStoreUI::ResetVideo)
      .method("ResetLevel", &WeaponStoreUI::ResetLevel)
      .method("CheckWeaponByLevel", &WeaponStoreUI::CheckWeaponByLevel);
}

void WeaponStoreUI::onStart() {
  if (StoredPrefs::CountVideo.exists()) {
    SumVideo = StoredPrefs::CountVideo.get();
  } else {
    StoredPrefs::CountVideo.set(0);
    SumVideo = 0;
  }
  Loadweapon();
}

void WeaponStoreUI::onUpdate() {
  SumVideo = StoredPrefs::CountVideo.get();
}

void WeaponStoreUI::SaveWeapon() {
  SaveSystem::SaveWeapon(*this);
}

void WeaponStoreUI::Loadweapon() {
  if (!SaveSystem::fileExists(SaveSystem::kWeaponFile)) return;
  auto data = SaveSystem::LoadWeapon();
  if (!data) return;
  for (Weapon* w : weapon) {
    if (!w) continue;
    // Every matching entry is applied in turn, so the last one wins.
    for (const auto& e : data->W) {
      if (!e.id || *e.id != w->id) continue;
      w->checkBuy = e.checkBuy;
      w->checkUse = e.checkUse;
      w->damage = savedDamage(e.damage, w->damage);
      w->skillDamage = savedDamage(e.damageSkill, w->skillDamage);
    }
  }
}

void WeaponStoreUI::Reset() {
  for (Weapon* w : weapon) {
    if (!w) continue;
    w->checkUse = false;
    w->checkBuy = false;
  }
  SaveWeapon();
  Loadweapon();
}

void WeaponStoreUI::ResetVideo() {
  StoredPrefs::CountVideo.remove();
}

void WeaponStoreUI::ResetLevel() {
  StoredPrefs::level.remove();
}

void WeaponStoreUI::CheckWeaponByLevel() {
  if (!StoredPrefs::level.exists()) return;
  int cleared = StoredPrefs::level.get();
  Log::info(std::to_string(cleared));
  for (Weapon* w : weapon) {
    if (!w || w->levelUnlock < 1 || w->levelUnlock > 49 || w->levelUnlock > cleared) continue;
    Log::info("Name weapon :" + w->nameWeapon);
    w->checkBuy = true;
  }
  SaveWeapon();
}

}  // namespace hb
