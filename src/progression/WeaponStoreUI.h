#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Button;
class Coins;
class InfoStoreUI;
class Object;
class Weapon;
class level;
class dataID;
class ButtonStoreUI;

/// The weapon store panel and owner of every weapon asset and of "/Weapon.dat": one slot per
/// weapon in a scrolling grid and an information panel for the selected one. Weapons are
/// bought with coins, upgraded, equipped and unequipped (the wooden sword "01" takes over), and
/// the level and video weapons are granted by cleared levels and watched store videos.
class WeaponStoreUI : public Component {
  HB_COMPONENT(WeaponStoreUI)
 public:
  /// The grid under which slots are created.
  Ref<Object> StoreWeapon;
  /// The slot template.
  Ref<Object> PrefabButton;
  /// The information panel (looked for among the children at start when not set).
  Ref<InfoStoreUI> Info;
  /// The wallet.
  Ref<Coins> coins;
  /// Every slot, collected at start.
  std::vector<Ref<::hb::ButtonStoreUI>> ButtonStoreUI;
  /// Id carrier on the panel's buy button: the weapon the panel shows.
  Ref<dataID> dataButtonBuy;
  /// Id of the slot last selected.
  std::string idToCheck;
  /// The panel's equip and unequip buttons.
  Ref<Button> equip;
  Ref<Button> unequip;
  /// Purchase gate.
  ::hb::level* level = nullptr;
  /// Every weapon asset, in store order; also the order of the weapon file.
  std::vector<Weapon*> weapon;
  /// Price of one upgrade, coins.
  int coinsUpgrade = 150;
  /// Store videos watched; mirror of "CountVideo".
  int SumVideo = 0;

  /// The panel's buttons: they act on the weapon the panel shows.
  void buy();
  void EquipWeapon();
  void UnEquipWeapon();
  void UpgradeWeapon();
  /// Marks the selected slot and shows its border.
  void CheckViewWeapon();
  /// The end of a store video: counted when watched to the end (`completed`), and the video
  /// weapons the count reaches are granted.
  void CompleteMethod(bool completed);
  /// Plays a store video for the video weapons, when one is available.
  void CheckVideoRewardWeapon2();
  /// As a store video watched to the end, without a video (a maintenance button).
  void CheckVideoRewardWeapon();

  /// Writes "/Weapon.dat" from `weapon`.
  void SaveWeapon();
  /// Applies "/Weapon.dat" to the weapon assets (nothing when there is no file). A saved damage
  /// or skill damage is held between 0 and the largest float an int holds; NaN is not applied.
  void Loadweapon();
  /// Nothing owned, nothing equipped; saves and applies the file again.
  void Reset();
  void ResetVideo();
  void ResetLevel();
  /// Grants the level weapons that the stored number of cleared levels reaches.
  void CheckWeaponByLevel();

  /// The weapon asset with this id (the last one that has it), or null.
  Weapon* find(const std::string& id) const;
  /// The slots of this id.
  std::vector<::hb::ButtonStoreUI*> slotsOf(const std::string& id) const;

  void onStart() override;
  void onUpdate() override;

 private:
  /// The asset the panel's id names; the first asset when none has it.
  Weapon* shown() const;
  void createSlots();
  void refillSelected();
  void countVideo();
  /// The video weapons that the count reaches (a weapon asking for one video never is).
  void grantVideoWeapons();
};

}  // namespace hb
