#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "progression/SaveFileOwner.h"

namespace hb {

class SkinUI;
class WeaponStoreUI;
class QuestControllerUI;
class PowerUI;

/// Brings the six save files back into the assets when the game scene is created, and gives
/// grants (packages, the wheel, the daily gift) one call that saves and re-applies a file.
class LoadData : public Component {
  HB_COMPONENT(LoadData)
 public:
  /// The star keeper (StarController).
  Ref<SaveFileOwner> starController;
  Ref<SkinUI> skinUI;
  Ref<WeaponStoreUI> weaponStoreUI;
  /// The settings screen (SettingControllerUI).
  Ref<SaveFileOwner> settingControllerUI;
  Ref<QuestControllerUI> questControllerUI;
  Ref<PowerUI> powerUI;

  /// Stars, costumes, weapons, settings, quests, powers, in that order.
  void loadAll();
  void SaveAndLoadWeapon();
  void SaveAndLoadSkins();
  void SaveAndLoadPower();
  void resetSkin();
  void resetWeapon();
  void resetQuest();
  /// Writes all six files from the assets as they are now (the window is losing focus).
  void saveAll();

  void onCreate() override;
};

}  // namespace hb
