/*
 * Fills the costume store's grid, previews one costume, and changes which costumes are owned, worn
 * or upgraded. The Cotsume objects in the list hold the state, and the buy, equip, unequip and
 * upgrade actions work on the one whose id equals idToCheck. At start the slots are created first,
 * then collected into buttonSkinUI, and last the saved file is applied. Each of those actions
 * changes flags or health, adjusts the controls and saves through SaveSystem, while AutoEquipSkin
 * passes the worn costume on to the controller.
 */
#include "progression/SkinUI.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progression/ButtonSkinUI.h"
#include "progression/Coins.h"
#include "progression/ControllerSystemSkins.h"
#include "progression/Cotsume.h"
#include "progression/CotsumeController.h"
#include "progression/SaveSystem.h"

namespace hb {

HB_REGISTER(SkinUI)

void SkinUI::describe(Describe<SkinUI>& d) {
  d.field("coins", &SkinUI::coins)
      .field("nameCotsumeInfo", &SkinUI::nameCotsumeInfo)
      .field("Head", &SkinUI::Head)
      .field("Hip", &SkinUI::Hip)
      .field("Chest", &SkinUI::Chest)
      .field("UpperArm_L", &SkinUI::UpperArm_L)
      .field("LowerArm_L", &SkinUI::LowerArm_L)
      .field("UpperArm_R", &SkinUI::UpperArm_R)
      .field("LowerArm_R", &SkinUI::LowerArm_R)
      .field("UpperLeg_L", &SkinUI::UpperLeg_L)
      .field("LowerLeg_L", &SkinUI::LowerLeg_L)
      .field("UpperLeg_R", &SkinUI::UpperLeg_R)
      .field("LowerLeg_R", &SkinUI::LowerLeg_R)
      .field("CloneValueHP", &SkinUI::CloneValueHP)
      .field("CloneValueMaxHP", &SkinUI::CloneValueMaxHP)
      .field("HP", &SkinUI::HP)
      .field("BuyCotsume", &SkinUI::BuyCotsume)
      .field("Buy", &SkinUI::Buy)
      .field("costBuy", &SkinUI::costBuy)
      .field("imgCoins", &SkinUI::imgCoins)
      .field("UpgradeCotsume", &SkinUI::UpgradeCotsume)
      .field("costUpgrade", &SkinUI::costUpgrade)
      .field("Equip", &SkinUI::Equip)
      .field("UnEquip", &SkinUI::UnEquip)
      .field("spriteDefault", &SkinUI::spriteDefault, spriteName)
      .field("spriteBuyCotsume", &SkinUI::spriteBuyCotsume, spriteName)
      .field("prefab", &SkinUI::prefab)
      .field("local", &SkinUI::local)
      .field("idToCheck", &SkinUI::idToCheck)
      .field("systemSkins", &SkinUI::systemSkins)
      .field("controller", &SkinUI::controller)
      .field("buttonSkinUI", &SkinUI::buttonSkinUI)
      .field("cotsume", &SkinUI::cotsume)
      .field("coinUpgrade", &SkinUI::coinUpgrade);
  d.method("BuyCotsumeNew", &SkinUI::BuyCotsumeNew)
      .method("EquipCotsume", &SkinUI::EquipCotsume)
      .method("UnEquipCotsume", &SkinUI::UnEquipCotsume)
      .method("UpgradeCotsumeNew", &SkinUI::UpgradeCotsumeNew)
      .method("CheckViewCotsume", &SkinUI::CheckViewCotsume)
      .method("SaveSkin", &SkinUI::SaveSkin)
      .method("LoadSkin", &SkinUI::LoadSkin)
      .method("AutoEquipSkin", &SkinUI::AutoEquipSkin)
      .method("Reset", &SkinUI::Reset);
}

namespace {

// A reference left unassigned is skipped, so callers need no check of their own.
void show(const Ref<Object>& o, bool on) {
  if (o) o->setActive(on);
}
// For a component the whole object that carries it is switched, not the component alone. A
// Ref<Object> goes to the plain overload above, which wins over a template on an equal match.
template <class T>
void show(const Ref<T>& c, bool on) {
  if (c) c->object().setActive(on);
}

void setSprite(const Ref<Image>& image, const std::string& sprite) {
  if (image) image->sprite = sprite;
}

/// Size of the image's rectangle to the sprite's own pixel size.
void nativeSize(Image& image) {
  auto* rt = image.getComponent<RectTransform>();
  if (!rt) return;
  Vec2 size = image.scene().service<SpriteLibrary>().nativeSize(image.sprite);
  // A size with a zero or negative side leaves the rectangle as it was, so the picture does not
  // collapse to nothing.
  if (size.x > 0 && size.y > 0) rt->sizeDelta = size;
}

// The maximum is written before the value, so that the value is set against the new range and not
// that of the costume shown before.
void setBar(const Ref<Slider>& bar, int value, int max) {
  if (!bar) return;
  bar->maxValue = static_cast<float>(max);
  bar->setValueWithoutNotify(static_cast<float>(value));
}

}  // namespace

void SkinUI::onStart() {
  // The preview starts at costume 25 whatever the field held before.
  idToCheck = 25;
  CheckViewCotsume();
  Log::info("ok");

  if (prefab && local) {
    for (Cotsume* c : cotsume) {
      if (!c) continue;
      // A costume gets its slot even if the template turns out to have no ButtonSkinUI; such a
      // slot just stays unfilled.
      Object* slot = scene().instantiate(*prefab, Placement::under(local.get()));
      slot->setLocalScale({1, 1, 1});
      slot->setActive(true);
      auto* b = slot->getComponent<ButtonSkinUI>();
      if (!b) continue;
      b->skinUI = this;
      b->idCotsume = c->id;
      if (b->nameSkin) b->nameSkin->text = c->nameCotsume;
      if (b->imageSkin) {
        b->imageSkin->sprite = c->icon;
        nativeSize(*b->imageSkin);
        // These three icons are drawn at 80 % of their native size: one 200 pixels wide takes up
        // 160. The scale is separate from the size set by nativeSize, so neither undoes the other.
        if (c->id == 32 || c->id == 33 || c->id == 36)
          b->imageSkin->object().setLocalScale({0.8f, 0.8f, 1});
      }
      if (b->thisImage) b->thisImage->sprite = c->checkBuy ? spriteBuyCotsume : spriteDefault;
      show(b->ChoiceBorder, c->checkBuy && c->checkUse);
      // The CheckViewCotsume call above ran before this slot existed, so the slot's first
      // selection border has to be set here.
      show(b->SelectBorder, c->id == idToCheck);
    }
  }

  // The list is read back from the tree once the slots exist, so it also takes in slots that were
  // placed there beforehand. Without a grid the search starts at this component's own object.
  // Border changes reach only the slots in this list.
  buttonSkinUI.clear();
  const Object& under = local ? *local : object();
  for (ButtonSkinUI* b : under.getComponentsInChildren<ButtonSkinUI>(true))
    buttonSkinUI.emplace_back(b);

  LoadSkin();
}

void SkinUI::onUpdate() {
  // The bar is rewritten from the two copies each frame. Code that changes a costume's health must
  // refresh the copies too, or the bar falls back to the old value on the next frame.
  setBar(HP, CloneValueHP, CloneValueMaxHP);
}

// Without a wallet this reads 0, so a price above 0 is refused.
int SkinUI::spendable() const {
  // A purchase right after another must not spend coins the first one already took.
  return coins ? coins->settledCoins() : 0;
}

// Exactly one of the two buttons is meant to be visible. Callers use this only for an owned
// costume, since an unowned one offers neither.
void SkinUI::showOwnedControls(const Cotsume& c) {
  show(Equip, !c.checkUse);
  show(UnEquip, c.checkUse);
}

// Slots with another id lose their border in the same pass, so the previously worn costume needs
// no separate clearing.
void SkinUI::setChoiceBorders(int wornId) {
  for (const Ref<ButtonSkinUI>& b : buttonSkinUI)
    if (b) show(b->ChoiceBorder, b->idCotsume == wornId);
}

void SkinUI::CheckViewCotsume() {
  Cotsume* c = nullptr;
  // The search runs to the end, so among costumes sharing an id the last one is previewed. An
  // unknown id leaves the previous preview untouched.
  for (Cotsume* e : cotsume)
    if (e && e->id == idToCheck) c = e;
  if (!c) return;

  if (nameCotsumeInfo) nameCotsumeInfo->text = c->nameCotsume;
  if (Head) {
    Head->sprite = c->picture;
    if (auto* rt = Head->getComponent<RectTransform>()) {
      // Some pictures sit off their centre: each is placed so its face lines up with the neck.
      switch (c->id) {
        case 3:
          rt->anchoredPosition = {-7, 140};
          break;
        case 17:
          rt->pivot = {0.38f, 0.5f};
          break;
        case 20:
        case 46:
          rt->anchoredPosition = {0, 160};
          break;
        case 30:
          rt->anchoredPosition = {0, 129};
          break;
        case 32:
          rt->pivot = {0.5f, 0.39f};
          break;
        case 33:
          rt->pivot = {0.48f, 0.37f};
          break;
        case 36:
          rt->pivot = {0.5f, 0.35f};
          if (Object* holder = Head->object().parent())
            if (auto* h = holder->getComponent<RectTransform>()) h->sizeDelta = {207.3f, 180};
          break;
        case 43:
          rt->pivot = {0.36f, 0.4f};
          break;
        case 47:
          rt->anchoredPosition = {0, 156};
          break;
        case 48:
          rt->anchoredPosition = {0, 161};
          break;
        default:
          rt->pivot = {0.5f, 0.5f};
          rt->anchoredPosition = {0, 140};
      }
    }
    // Must follow the sprite assignment, because the size is looked up by the name of the sprite
    // the image holds.
    nativeSize(*Head);
  }
  setSprite(Chest, c->Chest);
  setSprite(Hip, c->Hip);
  setSprite(UpperArm_R, c->UpperArm_R);
  setSprite(LowerArm_R, c->LowerArm_R);
  setSprite(UpperArm_L, c->UpperArm_L);
  setSprite(LowerArm_L, c->LowerArm_L);
  setSprite(UpperLeg_L, c->UpperLeg_L);
  setSprite(LowerLeg_L, c->LowerLeg_L);
  setSprite(UpperLeg_R, c->UpperLeg_R);
  setSprite(LowerLeg_R, c->LowerLeg_R);

  setBar(HP, c->HP, c->maxHPCotsume);
  // onUpdate draws from these copies, so they have to change together with the bar.
  CloneValueHP = c->HP;
  CloneValueMaxHP = c->maxHPCotsume;

  if (c->checkBuy) {
    show(BuyCotsume, false);
    show(UpgradeCotsume, true);
    showOwnedControls(*c);
  } else {
    show(BuyCotsume, true);
    show(UpgradeCotsume, false);
    // With levelUnlock 51 the label shows the gift text and the coin icon is hidden; with 50 it
    // still shows the price and the icon.
    bool giftOnly = c->levelUnlock > 50;
    if (costBuy) costBuy->text = giftOnly ? "Daily Gift or IAP" : std::to_string(c->cost);
    show(imgCoins, !giftOnly);
    if (Buy) Buy->interactable = true;
  }

  for (const Ref<ButtonSkinUI>& b : buttonSkinUI)
    if (b) show(b->SelectBorder, b->idCotsume == idToCheck);
}

void SkinUI::BuyCotsumeNew() {
  for (Cotsume* c : cotsume) {
    if (!c || c->id != idToCheck || c->levelUnlock >= 50) continue;
    // The buy button hides once a costume is owned; a second purchase would take coins for
    // nothing.
    if (c->checkBuy) continue;
    if (spendable() < c->cost) {
      Log::info("You don't have enough money");
      continue;
    }
    coins->Buy(c->cost);
    // Ownership is set after payment and before the save, so the file records it. checkUse is left
    // alone: buying a costume does not put it on.
    c->checkBuy = true;
    show(BuyCotsume, false);
    show(UpgradeCotsume, true);
    showOwnedControls(*c);
    // The save sits inside the loop, so a refused purchase writes nothing.
    SaveSkin();
  }
}

void SkinUI::EquipCotsume() {
  // Whether the selected costume is owned has to be known before the second pass, because that
  // pass may meet and clear the worn costume before it reaches the selected one.
  Cotsume* chosen = nullptr;
  for (Cotsume* c : cotsume)
    if (c && c->id == idToCheck && c->checkBuy) chosen = c;
  for (Cotsume* c : cotsume) {
    if (!c) continue;
    if (c->id == idToCheck) {
      Log::info("Equip Cotsume " + std::to_string(c->id));
      if (!c->checkBuy) continue;
      c->checkUse = true;
      show(Equip, false);
      show(UnEquip, true);
      if (controller) controller->cotsume = c;
      setChoiceBorders(c->id);
    } else if (c->checkBuy && chosen) {
      // Only a costume that can be worn takes the place of the one worn now; otherwise the
      // player would be left wearing nothing.
      c->checkUse = false;
      show(Equip, true);
      show(UnEquip, false);
    }
  }
  // The loop may leave the buttons wrong. If the selected costume comes first and another owned
  // one follows, the later one shows Equip again; this call restores UnEquip for the costume now
  // worn.
  if (chosen && chosen->checkUse) showOwnedControls(*chosen);
  SaveSkin();
}

void SkinUI::UnEquipCotsume() {
  for (Cotsume* c : cotsume) {
    if (!c || c->id != idToCheck) continue;
    Log::info("UnEquip Cotsume " + std::to_string(c->id));
    // A costume that is not owned or not worn changes no flag here, though the save at the end
    // still runs.
    if (!c->checkBuy || !c->checkUse) continue;
    c->checkUse = false;
    // Costume 1 is the fallback, so taking off another one leaves the player dressed. Its flag
    // must be set before AutoEquipSkin, which picks by the flags.
    for (Cotsume* e : cotsume)
      if (e && e->id == 1) e->checkUse = true;
    setChoiceBorders(1);
    AutoEquipSkin();
    // Taking off the plain costume puts it straight back on.
    showOwnedControls(*c);
  }
  SaveSkin();
}

void SkinUI::UpgradeCotsumeNew() {
  for (Cotsume* c : cotsume) {
    if (!c || c->id != idToCheck) continue;
    // Checked before paying, so a costume already at full health costs nothing.
    if (spendable() < coinUpgrade || c->HP >= c->maxHPCotsume) continue;
    coins->Buy(coinUpgrade);
    // In 64 bits: the health and its maximum come from files and may be as large as an int.
    long long increment = static_cast<long long>(c->HP) * 10 / 100;
    Log::info("value HP level up: " + std::to_string(increment));
    // With health 155 and a maximum of 200 the step is 15, giving 170. With 195 the step is 19,
    // and the sum of 214 is cut to 200.
    c->HP = static_cast<int>(std::min<long long>(c->HP + increment, c->maxHPCotsume));
    setBar(HP, c->HP, c->maxHPCotsume);
    CloneValueHP = c->HP;
    CloneValueMaxHP = c->maxHPCotsume;
  }
  SaveSkin();
}

void SkinUI::SaveSkin() {
  SaveSystem::SaveSkin(*this);
}

void SkinUI::LoadSkin() {
  // A missing or unreadable file leaves the costumes and the controller as they are.
  if (!SaveSystem::fileExists(scene(), SaveSystem::kSkinFile)) return;
  auto data = SaveSystem::LoadSkin(scene());
  if (!data) return;
  for (Cotsume* c : cotsume) {
    if (!c) continue;
    // Entries are matched by id, not by position, and the last of several with the same id wins. A
    // costume without an entry keeps its current values.
    for (const auto& e : data->W) {
      if (e.id != c->id) continue;
      c->checkBuy = e.checkBuy;
      c->checkUse = e.checkUse;
      c->HP = e.HP;
    }
  }
  AutoEquipSkin();
}

void SkinUI::AutoEquipSkin() {
  if (!controller) return;
  // Searching from the end makes the last match win if several costumes are marked worn. With no
  // match the controller keeps the costume it has.
  for (auto it = cotsume.rbegin(); it != cotsume.rend(); ++it) {
    if (*it && (*it)->checkBuy && (*it)->checkUse) {
      controller->cotsume = *it;
      return;
    }
  }
}

void SkinUI::Reset() {
  for (Cotsume* c : cotsume) {
    if (!c) continue;
    // Only the two flags are cleared; health gained by upgrades stays.
    c->checkBuy = false;
    c->checkUse = false;
  }
  SaveSkin();
  LoadSkin();
}

}  // namespace hb
