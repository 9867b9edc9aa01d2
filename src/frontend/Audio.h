#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "frontend/Sound.h"

namespace hb {

class SettingControllerUI;

namespace sounds {
/// Played by the audio manager when it starts.
inline constexpr std::string_view kOri = "ori";
}  // namespace sounds

/// The one audio manager: every sound of the game is played and stopped through it by name.
/// At start each entry of `sounds` gets its own player on a child object "Sound_<i>_<name>"
/// and the entry "ori" plays. Entries are looked up on every call, first match wins; an
/// unknown name is ignored.
class Audio : public Component {
  HB_COMPONENT(Audio)
 public:
  /// The manager registered first; empties when it is destroyed.
  static inline Ref<Audio> instance;
  std::vector<Sound> sounds;
  /// The settings screen (not read: it calls TurnOnMusic / TurnOffMusic itself).
  Ref<SettingControllerUI> setting;

  /// Plays the first entry named `_name` from the beginning; nothing if none.
  virtual void PlaySound(std::string _name);
  /// Stops the first entry named `_name`; nothing if none.
  virtual void StopSound(std::string _name);
  /// Unmutes every entry.
  void TurnOnMusic();
  /// Mutes every entry, music and effects alike; muted entries keep playing silently.
  void TurnOffMusic();

  void onCreate() override;
  void onStart() override;

 protected:
  Sound* find(const std::string& name);

 private:
  /// Gives every entry its player (once), so a call made before the manager's start still
  /// finds one.
  void preparePlayers();
  bool prepared_ = false;
};

}  // namespace hb
