/*
 * Passes load, save and reset calls on to the six objects that each look after one save file, and
 * keeps no saved data itself. loadAll and saveAll visit the same owners in the same order. An
 * owner that is not set is skipped, so a scene can do without some of the screens.
 */
#include "progression/LoadData.h"

#include "engine/core/Object.h"
#include "progression/PowerUI.h"
#include "progression/QuestControllerUI.h"
#include "progression/SkinUI.h"
#include "progression/WeaponStoreUI.h"

namespace hb {

HB_REGISTER(LoadData)

void LoadData::describe(Describe<LoadData>& d) {
  d.field("starController", &LoadData::starController)
      .field("skinUI", &LoadData::skinUI)
      .field("weaponStoreUI", &LoadData::weaponStoreUI)
      .field("settingControllerUI", &LoadData::settingControllerUI)
      .field("questControllerUI", &LoadData::questControllerUI)
      .field("powerUI", &LoadData::powerUI);
  d.method("SaveAndLoadWeapon", &LoadData::SaveAndLoadWeapon)
      .method("SaveAndLoadSkins", &LoadData::SaveAndLoadSkins)
      .method("SaveAndLoadPower", &LoadData::SaveAndLoadPower)
      .method("resetSkin", &LoadData::resetSkin)
      .method("resetWeapon", &LoadData::resetWeapon)
      .method("resetQuest", &LoadData::resetQuest)
      .method("saveAll", &LoadData::saveAll);
}

// Restoring at creation rather than at start puts saved values on the assets before other
// components start. LoadCotsumeEx depends on this: it keeps the higher of saved and table health.
void LoadData::onCreate() {
  loadAll();
}

void LoadData::loadAll() {
  if (starController) starController->loadOwnFile();
  if (skinUI) skinUI->LoadSkin();
  if (weaponStoreUI) weaponStoreUI->Loadweapon();
  if (settingControllerUI) settingControllerUI->loadOwnFile();
  if (questControllerUI) questControllerUI->LoadQuest();
  if (powerUI) powerUI->LoadData();
}

void LoadData::saveAll() {
  if (starController) starController->saveOwnFile();
  if (skinUI) skinUI->SaveSkin();
  if (weaponStoreUI) weaponStoreUI->SaveWeapon();
  if (settingControllerUI) settingControllerUI->saveOwnFile();
  if (questControllerUI) questControllerUI->SaveQuest();
  if (powerUI) powerUI->SaveData();
}

// Saving has to come first; loading first would replace the change just made in memory with the
// file's older values.
void LoadData::SaveAndLoadWeapon() {
  if (!weaponStoreUI) return;
  weaponStoreUI->SaveWeapon();
  weaponStoreUI->Loadweapon();
}

// Same order as for weapons. LoadCotsumeEx ends with this call, once the table's values are on the
// costumes.
void LoadData::SaveAndLoadSkins() {
  if (!skinUI) return;
  skinUI->SaveSkin();
  skinUI->LoadSkin();
}

void LoadData::SaveAndLoadPower() {
  if (!powerUI) return;
  powerUI->SaveData();
  powerUI->LoadData();
}

// The three reset calls only forward to the owner; no save or reload is added here.
void LoadData::resetSkin() {
  if (skinUI) skinUI->Reset();
}

void LoadData::resetWeapon() {
  if (weaponStoreUI) weaponStoreUI->Reset();
}

void LoadData::resetQuest() {
  if (questControllerUI) questControllerUI->ResetQuest();
}

}  // namespace hb
