#include "progression/WeaponStoreUI.h"

#include "ads/RewardedVideo.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Saturate.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/ButtonStoreUI.h"
#include "progression/Coins.h"
#include "progression/InfoStoreUI.h"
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
      .field("Info", &WeaponStoreUI::Info)
      .field("coins", &WeaponStoreUI::coins)
      .field("ButtonStoreUI", &WeaponStoreUI::ButtonStoreUI)
      .field("idToCheck", &WeaponStoreUI::idToCheck)
      .field("equip", &WeaponStoreUI::equip)
      .field("unequip", &WeaponStoreUI::unequip)
      .field("level", &WeaponStoreUI::level)
      .field("weapon", &WeaponStoreUI::weapon)
      .field("coinsUpgrade", &WeaponStoreUI::coinsUpgrade)
      .field("SumVideo", &WeaponStoreUI::SumVideo);
  d.method("buy", &WeaponStoreUI::buy)
      .method("EquipWeapon", &WeaponStoreUI::EquipWeapon)
      .method("UnEquipWeapon", &WeaponStoreUI::UnEquipWeapon)
      .method("UpgradeWeapon", &WeaponStoreUI::UpgradeWeapon)
      .method("CheckViewWeapon", &WeaponStoreUI::CheckViewWeapon)
      .method("CompleteMethod", &WeaponStoreUI::CompleteMethod)
      .method("CheckVideoRewardWeapon2", &WeaponStoreUI::CheckVideoRewardWeapon2)
      .method("CheckVideoRewardWeapon", &WeaponStoreUI::CheckVideoRewardWeapon)
      .method("SaveWeapon", &WeaponStoreUI::SaveWeapon)
      .method("Loadweapon", &WeaponStoreUI::Loadweapon)
      .method("Reset", &WeaponStoreUI::Reset)
      .method("ResetVideo", &WeaponStoreUI::ResetVideo)
      .method("ResetLevel", &WeaponStoreUI::ResetLevel)
      .method("CheckWeaponByLevel", &WeaponStoreUI::CheckWeaponByLevel);
}

void WeaponStoreUI::onStart() {
  if (StoredPrefs::CountVideo.exists(scene())) {
    SumVideo = StoredPrefs::CountVideo.get(scene());
  } else {
    StoredPrefs::CountVideo.set(scene(), 0);
    SumVideo = 0;
  }
  createSlots();
  ButtonStoreUI.clear();
  if (StoreWeapon)
    for (auto* b : StoreWeapon->getComponentsInChildren<::hb::ButtonStoreUI>(true))
      ButtonStoreUI.emplace_back(b);
  for (auto* b : object().getComponentsInChildren<::hb::ButtonStoreUI>(true))
    if (!StoreWeapon || !b->object().isDescendantOf(StoreWeapon.get()))
      ButtonStoreUI.emplace_back(b);
  if (!Info) Info = object().getComponentInChildren<InfoStoreUI>(true);
  Loadweapon();
  // The slots copied the assets before the file was applied: they follow it.
  for (const auto& b : ButtonStoreUI) {
    Weapon* w = b ? find(b->id) : nullptr;
    if (!w) continue;
    b->checkBuy = w->checkBuy;
    b->checkUse = w->checkUse;
    b->damage = w->damage;
    b->skillDamage = w->skillDamage;
  }
  idToCheck = "44";
  CheckViewWeapon();
  for (auto* b : slotsOf("44")) b->SetValues();
}

void WeaponStoreUI::createSlots() {
  if (!StoreWeapon || !PrefabButton) return;
  for (Weapon* w : weapon) {
    if (!w) continue;
    Object* o = scene().instantiate(*PrefabButton, Placement::under(StoreWeapon.get()));
    o->setLocalScale({1, 1, 1});
    o->setActive(true);
    auto* b = o->getComponent<::hb::ButtonStoreUI>();
    if (!b) continue;
    if (b->text) b->text->text = w->nameWeapon;
    if (b->image) b->image->sprite = w->Sprite;
    b->id = w->id;
    b->nameWeapon = w->nameWeapon;
    b->damage = w->damage;
    b->maxdamage = w->maxdamage;
    b->skillDamage = w->skillDamage;
    b->maxskillDamage = w->maxskillDamage;
    b->Sprite = w->Sprite;
    b->SpriteStore = w->SpriteStore;
    b->cost = w->cost;
    b->levelUnlock = w->levelUnlock;
    b->checkBuy = w->checkBuy;
    b->checkUse = w->checkUse;
    b->videoUnlock = SumVideo;
    b->maxVideoUnlock = w->videoUnlock;
    // The store and its panel need not be the slots' parents in the scene.
    b->weaponStoreUI = this;
    if (Info) b->info = Info;
  }
}

void WeaponStoreUI::onUpdate() {
  SumVideo = StoredPrefs::CountVideo.get(scene());
}

void WeaponStoreUI::SaveWeapon() {
  SaveSystem::SaveWeapon(*this);
}

void WeaponStoreUI::Loadweapon() {
  if (!SaveSystem::fileExists(scene(), SaveSystem::kWeaponFile)) return;
  auto data = SaveSystem::LoadWeapon(scene());
  if (!data) return;
  for (Weapon* w : weapon) {
    if (!w) continue;
    // Every matching entry is applied in turn, so the last one wins.
    for (const auto& e : data->W) {
      if (!e.id || *e.id != w->id) continue;
      w->checkBuy = e.checkBuy;
      w->checkUse = e.checkUse;
      w->damage = savedDamage(e.damage, w->damage);
      // A skill damage of 0 was saved for a weapon that had no skill then; a weapon that has
      // gained one since keeps its catalogue value instead of a skill that can never hurt.
      if (e.damageSkill != 0 || w->skillDamage <= 0)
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
  StoredPrefs::CountVideo.remove(scene());
}

void WeaponStoreUI::ResetLevel() {
  StoredPrefs::level.remove(scene());
}

void WeaponStoreUI::CheckWeaponByLevel() {
  if (!StoredPrefs::level.exists(scene())) return;
  int cleared = StoredPrefs::level.get(scene());
  Log::info(std::to_string(cleared));
  for (Weapon* w : weapon) {
    if (!w || w->levelUnlock < 1 || w->levelUnlock > 49 || w->levelUnlock > cleared) continue;
    Log::info("Name weapon :" + w->nameWeapon);
    w->checkBuy = true;
    for (auto* b : slotsOf(w->id)) b->checkBuy = true;
  }
  refillSelected();
  SaveWeapon();
}

// ---- looking things up ------------------------------------------------------------------

Weapon* WeaponStoreUI::find(const std::string& id) const {
  Weapon* found = nullptr;
  for (Weapon* w : weapon)
    if (w && w->id == id) found = w;
  return found;
}

std::vector<::hb::ButtonStoreUI*> WeaponStoreUI::slotsOf(const std::string& id) const {
  std::vector<::hb::ButtonStoreUI*> out;
  for (const auto& b : ButtonStoreUI)
    if (b && b->id == id) out.push_back(b.get());
  return out;
}

Weapon* WeaponStoreUI::shown() const {
  std::string id = dataButtonBuy ? dataButtonBuy->id : std::string();
  if (Weapon* w = find(id)) return w;
  for (Weapon* w : weapon)
    if (w) return w;
  return nullptr;
}

void WeaponStoreUI::refillSelected() {
  if (idToCheck.empty()) return;
  for (Weapon* w : weapon) {
    if (!w || w->id != idToCheck) continue;
    for (auto* b : slotsOf(idToCheck)) b->SetValues();
  }
}

// ---- the slots and the panel ------------------------------------------------------------

void WeaponStoreUI::CheckViewWeapon() {
  if (idToCheck.empty()) return;
  Weapon* asset = find(idToCheck);
  if (!asset) return;
  for (const auto& b : ButtonStoreUI) {
    if (!b) continue;
    if (b->id == idToCheck) {
      if (asset->checkBuy) b->checkBuy = true;
      if (b->BorderSelect) b->BorderSelect->setActive(true);
      // The selected weapon's own picture: the panel still names the weapon shown before the
      // selection, and its picture on this slot would put it on the card of this one.
      b->SpriteStore = asset->SpriteStore;
    } else if (b->BorderSelect) {
      b->BorderSelect->setActive(false);
    }
  }
}

void WeaponStoreUI::buy() {
  if (!dataButtonBuy) return;
  Log::info(dataButtonBuy->id);
  Weapon* w = shown();
  if (!w) return;
  int index = 0;
  for (size_t i = 0; i < weapon.size(); ++i)
    if (weapon[i] == w) index = static_cast<int>(i);
  Log::info(std::to_string(index));
  int gate = level ? level->levelplayer : 0;
  if (gate >= w->levelUnlock) {
    // Judged by what the wallet holds once running count-ups end, so that two quick presses
    // never pay from the same coins.
    if (!coins || coins->settledCoins() < w->cost) {
      Log::info("You don't have enough money");
    } else {
      coins->Buy(w->cost);
      w->checkBuy = true;
      for (auto* b : slotsOf(w->id)) {
        Log::info(b->id);
        b->checkBuy = true;
        b->SetValues();
      }
      SaveWeapon();
    }
  }
  if (w->levelUnlock > 50 && w->checkVideoUnlock) CheckVideoRewardWeapon2();
}

void WeaponStoreUI::EquipWeapon() {
  std::string id = dataButtonBuy ? dataButtonBuy->id : std::string();
  Weapon* target = find(id);
  if (!target) {
    for (Weapon* w : weapon)
      if (w && !target) target = w;
  }
  if (!target) return;
  // An unbought weapon would go into battle for free: only owned ones are equipped.
  if (!target->checkBuy) {
    Log::info("not owned: " + target->id);
    return;
  }
  for (Weapon* w : weapon)
    if (w) w->checkUse = false;
  target->checkUse = true;
  for (const auto& b : ButtonStoreUI) {
    if (!b) continue;
    b->checkUse = b->id == target->id;
    if (b->checkUse) b->SetValues();
  }
  SaveWeapon();
}

void WeaponStoreUI::UnEquipWeapon() {
  std::string id = dataButtonBuy ? dataButtonBuy->id : std::string();
  Log::info(id);
  for (Weapon* w : weapon)
    if (w && w->id == id) w->checkUse = false;
  for (Weapon* w : weapon)
    if (w && w->id == "01") w->checkUse = true;
  for (const auto& b : ButtonStoreUI) {
    if (!b) continue;
    if (b->id == id) {
      b->checkUse = false;
      Log::info(b->id);
      b->SetValues();
    }
    if (b->id == "01") b->checkUse = true;
  }
  // The wooden sword unequipped stays equipped: the panel shows it so.
  if (id == "01" && Info) Info->checkuse = true;
  if (equip) equip->object().setActive(!(Info && Info->checkuse));
  if (unequip) unequip->object().setActive(Info && Info->checkuse);
  SaveWeapon();
}

void WeaponStoreUI::UpgradeWeapon() {
  if (!dataButtonBuy) return;
  Weapon* w = shown();
  if (!w || !w->checkBuy) return;
  if (!coins || coins->settledCoins() < coinsUpgrade) {
    Log::info("You don't have enough money");
    return;
  }
  if (!(w->damage < w->maxdamage || w->skillDamage < w->maxskillDamage)) return;
  coins->Buy(coinsUpgrade);
  Log::info("10% weapon :3");
  w->damage += 3;
  int increment = static_cast<int>(w->skillDamage * 0.1f);
  Log::info("10% weapon :" + std::to_string(increment));
  w->skillDamage += static_cast<float>(increment);
  if (w->skillDamage >= w->maxskillDamage) w->skillDamage = w->maxskillDamage;
  for (auto* b : slotsOf(w->id)) {
    Log::info(b->id);
    b->damage = w->damage;
    b->skillDamage = w->skillDamage;
    b->SetValues();
  }
  SaveWeapon();
}

// ---- videos -----------------------------------------------------------------------------

void WeaponStoreUI::CheckVideoRewardWeapon2() {
  if (!RewardedVideo::available()) return;
  Ref<WeaponStoreUI> self(this);
  RewardedVideo::show([self](bool completed) {
    if (WeaponStoreUI* s = self.get()) s->CompleteMethod(completed);
  });
}

void WeaponStoreUI::CompleteMethod(bool completed) {
  if (completed) countVideo();
  grantVideoWeapons();
}

void WeaponStoreUI::CheckVideoRewardWeapon() {
  countVideo();
  grantVideoWeapons();
}

void WeaponStoreUI::countVideo() {
  SumVideo += 1;
  Log::info(std::to_string(SumVideo));
  StoredPrefs::CountVideo.set(scene(), SumVideo);
}

void WeaponStoreUI::grantVideoWeapons() {
  for (const auto& b : ButtonStoreUI)
    if (b) b->videoUnlock = SumVideo;
  for (Weapon* w : weapon) {
    if (!w || w->levelUnlock < 51 || w->videoUnlock < 2 || SumVideo < w->videoUnlock) continue;
    w->checkBuy = true;
    for (auto* b : slotsOf(w->id)) b->checkBuy = true;
  }
  refillSelected();
  SaveWeapon();
}

}  // namespace hb
