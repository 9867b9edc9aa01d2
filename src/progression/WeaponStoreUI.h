#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Object;
class Weapon;
class level;
class dataID;

/// The weapon store panel: owner of every weapon asset and of "/Weapon.dat".
/// (Slots, the information panel, buying, equipping and upgrading come with the store itself.)
class WeaponStoreUI : public Component {
  HB_COMPONENT(WeaponStoreUI)
 public:
  /// The grid under which slots are created.
  Ref<Object> StoreWeapon;
  /// The slot template.
  Ref<Object> PrefabButton;
  /// Id carrier on the panel's buy button: the weapon the panel shows.
  Ref<dataID> dataButtonBuy;
  /// Id of the slot last selected.
  std::string idToCheck;
  /// Purchase gate.
  ::hb::level* level = nullptr;
  /// Every weapon asset, in store order; also the order of the weapon file.
  std::vector<Weapon*> weapon;
  /// Price of one upgrade, coins.
  int coinsUpgrade = 150;
  /// Store videos watched; mirror of "CountVideo".
  int SumVideo = 0;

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

  void onStart() override;
  void onUpdate() override;
};

}  // namespace hb
