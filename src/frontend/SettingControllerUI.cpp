/*
 * Holds the player's sound, vibration and left-hand settings and moves them to and from the
 * setting file through `SaveSystem`. Loading happens at start and on request; saving happens when
 * `SaveSetting` is called, so a changed field is not written by itself.
 */
#include "frontend/SettingControllerUI.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "progression/SaveSystem.h"

namespace hb {

HB_REGISTER(SettingControllerUI)

void SettingControllerUI::describe(Describe<SettingControllerUI>& d) {
  d.base<SaveFileOwner>()
      .field("RightController", &SettingControllerUI::RightController)
      .field("LeftController", &SettingControllerUI::LeftController)
      .field("offSound", &SettingControllerUI::offSound)
      .field("offVibration", &SettingControllerUI::offVibration)
      .field("offLeftC", &SettingControllerUI::offLeftC)
      .field("onSound", &SettingControllerUI::onSound)
      .field("onVibration", &SettingControllerUI::onVibration)
      .field("onLeftC", &SettingControllerUI::onLeftC)
      .field("offSound1", &SettingControllerUI::offSound1)
      .field("offVibration1", &SettingControllerUI::offVibration1)
      .field("offLeftC1", &SettingControllerUI::offLeftC1)
      .field("onSound1", &SettingControllerUI::onSound1)
      .field("onVibration1", &SettingControllerUI::onVibration1)
      .field("onLeftC1", &SettingControllerUI::onLeftC1)
      .field("Sounds", &SettingControllerUI::Sounds)
      .field("Vibration", &SettingControllerUI::Vibration)
      .field("LeftC", &SettingControllerUI::LeftC)
      .field("ResetALL", &SettingControllerUI::ResetALL)
      .field("Rate", &SettingControllerUI::Rate)
      .field("Like", &SettingControllerUI::Like)
      .field("numberCoinsRate", &SettingControllerUI::numberCoinsRate)
      .field("numberCoinsLike", &SettingControllerUI::numberCoinsLike);
  d.method("SaveSetting", &SettingControllerUI::SaveSetting)
      .method("LoadSetting", &SettingControllerUI::LoadSetting);
}

void SettingControllerUI::onStart() {
  LoadSetting();
}

// The values are filled in by position, so their order must match `saves::SettingData`; swapping
// two would store one setting as another.
saves::SettingData SettingControllerUI::settingRecord() const {
  return {Sounds, Vibration, LeftC};
}

void SettingControllerUI::SaveSetting() {
  SaveSystem::SaveSetting(scene(), *this);
}

void SettingControllerUI::LoadSetting() {
  // With no setting file, as before the first save, the fields keep the values they already have.
  if (!SaveSystem::fileExists(scene(), SaveSystem::kSettingFile)) return;
  auto data = SaveSystem::LoadSetting(scene());
  // A failed load also leaves the fields alone: they are assigned after both checks, so the three
  // settings change together or not at all.
  if (!data) return;
  Sounds = data->sounds;
  Vibration = data->Vibration;
  LeftC = data->leftC;
}

}  // namespace hb
