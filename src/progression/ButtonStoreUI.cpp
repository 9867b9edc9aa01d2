/*
 * Drives one weapon slot and fills the shared information panel from it. onUpdate keeps the slot's
 * own border and background current, setIdtoSkinUI tells the store which weapon is selected, and
 * SetValues copies the slot's numbers into the panel and picks what its buy area shows. Ownership
 * comes from the store's weapon where it can be found, while the other numbers are the slot's own
 * copies.
 */
#include "progression/ButtonStoreUI.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progression/InfoStoreUI.h"
#include "progression/Weapon.h"
#include "progression/WeaponStoreUI.h"
#include "progression/dataID.h"

namespace hb {

HB_REGISTER(ButtonStoreUI)

void ButtonStoreUI::describe(Describe<ButtonStoreUI>& d) {
  d.field("mySeft", &ButtonStoreUI::mySeft)
      .field("spriteCheckbuy", &ButtonStoreUI::spriteCheckbuy)
      .field("spriteDefault", &ButtonStoreUI::spriteDefault)
      .field("text", &ButtonStoreUI::text)
      .field("image", &ButtonStoreUI::image)
      .field("info", &ButtonStoreUI::info)
      .field("id", &ButtonStoreUI::id)
      .field("nameWeapon", &ButtonStoreUI::nameWeapon)
      .field("damage", &ButtonStoreUI::damage)
      .field("maxdamage", &ButtonStoreUI::maxdamage)
      .field("skillDamage", &ButtonStoreUI::skillDamage)
      .field("maxskillDamage", &ButtonStoreUI::maxskillDamage)
      .field("Sprite", &ButtonStoreUI::Sprite)
      .field("SpriteStore", &ButtonStoreUI::SpriteStore)
      .field("cost", &ButtonStoreUI::cost)
      .field("levelUnlock", &ButtonStoreUI::levelUnlock)
      .field("videoUnlock", &ButtonStoreUI::videoUnlock)
      .field("maxVideoUnlock", &ButtonStoreUI::maxVideoUnlock)
      .field("checkBuy", &ButtonStoreUI::checkBuy)
      .field("checkUse", &ButtonStoreUI::checkUse)
      .field("weaponStoreUI", &ButtonStoreUI::weaponStoreUI)
      .field("data", &ButtonStoreUI::data)
      .field("BorderChoice", &ButtonStoreUI::BorderChoice)
      .field("BorderSelect", &ButtonStoreUI::BorderSelect);
  d.method("setIdtoSkinUI", &ButtonStoreUI::setIdtoSkinUI)
      .method("SetValues", &ButtonStoreUI::SetValues);
}

// Keeps a panel that is already set. Both onStart and SetValues call this, so a panel that could
// not be found at the start is searched for again on each press.
void ButtonStoreUI::findPanel() {
  if (info) return;
  if (Object* o = scene().findWithTag("storeWeapon"))
    info = o->getComponentInChildren<InfoStoreUI>(true);
}

void ButtonStoreUI::onStart() {
  if (!weaponStoreUI) weaponStoreUI = object().getComponentInParent<WeaponStoreUI>();
  findPanel();
  if (!mySeft) mySeft = getComponent<Image>();
}

void ButtonStoreUI::onUpdate() {
  // The border is switched only when its state differs from checkUse, so an unchanged slot makes
  // no setActive call in its frame.
  if (BorderChoice && BorderChoice->activeSelf() != checkUse) BorderChoice->setActive(checkUse);
  if (!mySeft) return;
  // Reads the weapon itself and not the slot's checkBuy copy, so a purchase changes the background
  // on the next update. With no store or no matching weapon the default sprite is used.
  Weapon* w = weaponStoreUI ? weaponStoreUI->find(id) : nullptr;
  mySeft->sprite = w && w->checkBuy ? spriteCheckbuy : spriteDefault;
}

void ButtonStoreUI::setIdtoSkinUI() {
  WeaponStoreUI* store = weaponStoreUI.get();
  if (!store) return;
  store->idToCheck = id;
  store->CheckViewWeapon();
}

namespace {
// Builds the panel's line on how the weapon is obtained. Values up to 50 name a level, with 0 and
// below shown as "Level 1", so 12 gives "Level 12". Above 50 the number no longer matters and the
// id decides, with "From View Video" for ids not listed here. Ids are compared as text, so "03"
// needs its leading zero.
std::string unlockLine(const std::string& id, int levelUnlock) {
  if (levelUnlock <= 50) return levelUnlock <= 0 ? "Level 1" : "Level " + std::to_string(levelUnlock);
  if (id == "42") return "Daily Gift on 15th";
  if (id == "11") return "Daily Gift on 7th";
  if (id == "26") return "Daily Gift on 10th";
  if (id == "03") return "Daily Gift on 2th";
  if (id == "23") return "Gift From IAP";
  return "From View Video";
}

// Skips an unset reference and leaves an object alone when it already has the wanted state.
void showObject(const Ref<Object>& o, bool on) {
  if (o && o->activeSelf() != on) o->setActive(on);
}
}  // namespace

void ButtonStoreUI::SetValues() {
  findPanel();
  InfoStoreUI* panel = info.get();
  if (!panel) return;
  // The maximum goes in before the value, so the slider already has this weapon's range when the
  // value arrives, not that of the weapon shown before.
  if (panel->damage) {
    panel->damage->maxValue = maxdamage;
    panel->damage->setValueWithoutNotify(damage);
  }
  if (panel->skill) {
    panel->skill->maxValue = maxskillDamage;
    panel->skill->setValueWithoutNotify(skillDamage);
  }
  // The same four numbers are also stored on the panel itself, outside the slider checks, so the
  // panel has them even when a slider is not set.
  panel->cloneValueDamage = damage;
  panel->cloneValueMaxDamage = maxdamage;
  panel->cloneValueSkill = skillDamage;
  panel->cloneValueMaxSkill = maxskillDamage;

  // The panel is shared by the slots, so its buy button must be given the id of the weapon now
  // shown. Without this it would keep the id of the slot pressed before.
  if (panel->buttonUP)
    if (auto* carrier = panel->buttonUP->getComponent<dataID>()) carrier->id = id;
  if (panel->nameItem) panel->nameItem->text = nameWeapon;
  if (panel->imageItem) panel->imageItem->sprite = SpriteStore;
  if (panel->levelUnlock) panel->levelUnlock->text = unlockLine(id, levelUnlock);

  Weapon* w = weaponStoreUI ? weaponStoreUI->find(id) : nullptr;
  // The store's weapon has the last word on ownership. The slot's checkBuy copy counts only when
  // the weapon cannot be found.
  bool owned = w ? w->checkBuy : checkBuy;
  Ref<Object> buyButton;
  if (panel->buttonUP) buyButton = &panel->buttonUP->object();
  auto label = [&](const std::string& s) {
    if (panel->buttonUPText) panel->buttonUPText->text = s;
  };
  // An owned weapon swaps the buy button for the upgrade button. The price label and its icons are
  // left as they were, and the other branch sets them again for the next weapon that is not owned.
  if (owned) {
    panel->check = true;
    showObject(buyButton, false);
    showObject(panel->btnUpgrade, true);
  } else {
    panel->check = false;
    showObject(buyButton, true);
    showObject(panel->btnUpgrade, false);
    // Below 50 the weapon is sold for coins or locked behind a level. A levelUnlock of 0 or less
    // shows the coin icon and the cost, while 1 to 49 replaces both with "Can't Buy". From 50 up
    // the video branch below applies.
    if (levelUnlock < 50) {
      showObject(panel->imgCoins, true);
      showObject(panel->imgVideo, false);
      label(std::to_string(cost));
      if (levelUnlock >= 1 && levelUnlock <= 49) {
        showObject(panel->imgCoins, false);
        label("Can't Buy");
      }
    } else {
      showObject(panel->imgCoins, false);
      // Video progress is shown only when the weapon asks for videos: 2 watched of 5 gives "2 /
      // 5". Id "23" is kept out even with a video count, matching its own line in unlockLine.
      if (maxVideoUnlock > 0 && id != "23") {
        label(std::to_string(videoUnlock) + " / " + std::to_string(maxVideoUnlock));
        showObject(panel->imgVideo, true);
      } else {
        label("Can't Buy");
        showObject(panel->imgVideo, false);
      }
    }
  }
  panel->checkuse = checkUse;
}

}  // namespace hb
