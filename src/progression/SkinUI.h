#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Object;
class Button;
class Image;
class Slider;
class Text;
class Coins;
class Cotsume;
class CotsumeController;
class ControllerSystemSkins;
class ButtonSkinUI;

/// The costume store: one slot per costume, a paper-doll preview of the selected one with its
/// health bar, and the buy, upgrade, equip and unequip controls. Owner of every costume asset
/// and of "/Skin.dat", and the link to the costume the player wears in battle.
///
/// Preview controls by state of the selected costume:
///   owned, worn      upgrade group shown, UnEquip shown, Equip hidden
///   owned, not worn  upgrade group shown, Equip shown, UnEquip hidden
///   not owned        buy group shown; price, or "Daily Gift or IAP" when levelUnlock > 50
/// Coins buy a costume whose levelUnlock is below 50; at 50 the price shows but nothing buys.
class SkinUI : public Component {
  HB_COMPONENT(SkinUI)
 public:
  /// The wallet.
  Ref<Coins> coins;
  /// Name of the previewed costume.
  Ref<Text> nameCotsumeInfo;
  /// The paper doll; `Head` shows the costume's `picture`.
  Ref<Image> Head, Hip, Chest, UpperArm_L, LowerArm_L, UpperArm_R, LowerArm_R, UpperLeg_L,
      LowerLeg_L, UpperLeg_R, LowerLeg_R;
  /// Health bar value and maximum, put back on the bar every frame.
  int CloneValueHP = 0;
  int CloneValueMaxHP = 0;
  Ref<Slider> HP;
  /// The purchase group, its button, price label and coin icon.
  Ref<Object> BuyCotsume;
  Ref<Button> Buy;
  Ref<Text> costBuy;
  Ref<Image> imgCoins;
  /// The group shown for an owned costume: upgrade, equip, unequip.
  Ref<Object> UpgradeCotsume;
  Ref<Text> costUpgrade;
  Ref<Button> Equip;
  Ref<Button> UnEquip;
  /// Slot backgrounds: not owned / owned.
  std::string spriteDefault;
  std::string spriteBuyCotsume;
  /// The slot template (carries a ButtonSkinUI) and the grid under which slots are created.
  Ref<Object> prefab;
  Ref<Object> local;
  /// Id of the previewed costume.
  int idToCheck = 0;
  Ref<ControllerSystemSkins> systemSkins;
  /// The player fighter's costume controller; its `cotsume` is worn in battle.
  Ref<CotsumeController> controller;
  /// Every slot, collected at start.
  std::vector<Ref<ButtonSkinUI>> buttonSkinUI;
  /// Every costume asset, in store order; also the order of the costume file.
  std::vector<Cotsume*> cotsume;
  /// Price of one upgrade, coins.
  int coinUpgrade = 200;

  void BuyCotsumeNew();
  void EquipCotsume();
  void UnEquipCotsume();
  /// Adds 10 % of the costume's health (whole points) for `coinUpgrade`, up to its maximum.
  void UpgradeCotsumeNew();
  /// The preview of the costume `idToCheck`.
  void CheckViewCotsume();

  /// Writes "/Skin.dat" from `cotsume`.
  void SaveSkin();
  /// Applies "/Skin.dat" to the costume assets, then AutoEquipSkin (nothing without a file).
  void LoadSkin();
  /// The battle costume becomes the last costume that is both owned and worn (if any).
  void AutoEquipSkin();
  /// Nothing owned, nothing worn; saves and applies the file again.
  void Reset();

  void onStart() override;
  void onUpdate() override;

 private:
  void showOwnedControls(const Cotsume& c);
  void setChoiceBorders(int wornId);
  /// What the wallet can spend now (running count-ups included).
  int spendable() const;
};

}  // namespace hb
