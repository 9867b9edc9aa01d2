#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "progression/SaveFileOwner.h"
#include "progression/SaveSystem.h"

namespace hb {

class Object;
class Button;

/// The settings screen: the sound, vibration and left-handed layout flags, kept in
/// "/Setting.dat". The player fighter reads `Vibration` from here. (The switches, their
/// per-frame re-apply and the rate and like badges come with the settings screen itself.)
class SettingControllerUI : public SaveFileOwner, public SaveSystem::SettingOwner {
  HB_COMPONENT(SettingControllerUI)
 public:
  /// The right- and left-handed battle control layouts; exactly one is shown.
  Ref<Object> RightController, LeftController;
  /// Off and on pictures of the three switches, first set and second set.
  Ref<Object> offSound, offVibration, offLeftC, onSound, onVibration, onLeftC;
  Ref<Object> offSound1, offVibration1, offLeftC1, onSound1, onVibration1, onLeftC1;
  bool Sounds = true;
  bool Vibration = true;
  bool LeftC = false;
  /// Maintenance switch: while on, the rate and like flags are reset every frame.
  bool ResetALL = false;
  Ref<Button> Rate, Like;
  /// Coin badges beside the rate and like buttons.
  Ref<Object> numberCoinsRate, numberCoinsLike;

  /// Writes "/Setting.dat" from the three flags.
  void SaveSetting();
  /// Applies "/Setting.dat" to the three flags (nothing when there is no file).
  void LoadSetting();

  void onStart() override;
  void loadOwnFile() override { LoadSetting(); }
  void saveOwnFile() override { SaveSetting(); }
  saves::SettingData settingRecord() const override;
};

}  // namespace hb
