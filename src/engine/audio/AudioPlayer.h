#pragma once
#include <string>

#include "engine/core/Component.h"

namespace hb {

/// Plays one synthesised sound (a name from data/sounds.json). One player has one voice:
/// playing again restarts it. A muted player keeps playing silently, so unmuting a loop picks
/// it up where it is.
class AudioPlayer : public Component {
  HB_COMPONENT(AudioPlayer)
 public:
  std::string clip;
  float volume = 1;
  /// Playback speed and pitch, 1 = as made.
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;

  void Play();
  void Stop();
  bool isPlaying() const;
  /// Applies changed volume, pitch, loop and mute to the sound that is playing.
  void refresh();
  void SetMute(bool m) {
    mute = m;
    refresh();
  }

  /// Mutes and unmutes every sound of the game at once.
  static void setGlobalMute(Scene& scene, bool m);
  static bool globalMute(Scene& scene);

  void onEnable() override;
  void onDisable() override { Stop(); }
  void onDestroy() override { Stop(); }

 private:
  int voice_ = 0;
};

}  // namespace hb
