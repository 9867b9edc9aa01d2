#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace hb {

class AudioPlayer;

/// One named entry of the audio manager's list, bound at start to its own player.
struct Sound {
  HB_TYPE(Sound)
 public:
  /// The name callers address the sound by.
  std::string name;
  /// The sound in data/sounds.json to play; empty plays the sound named like the entry.
  std::string clip;
  /// Base volume, 0..1.
  float volume = 0.7f;
  /// Base pitch (playback speed), 1 = as made.
  float pitch = 1;
  /// Width of the random volume variation, as a fraction of `volume`.
  float randomVolum = 0.1f;
  /// Width of the random pitch variation, as a fraction of `pitch`.
  float randomPitch = 0.1f;
  bool loop = false;
  /// The player of this entry, made by the manager at start.
  Ref<AudioPlayer> source;

  /// Binds the entry to its player and gives the player the entry's clip.
  void SetSource(AudioPlayer* _source);
  /// Plays from the beginning with a fresh random volume and pitch (restarts if playing).
  void Play();
  void Stop();
  /// A muted player keeps playing silently: unmuting resumes a loop where it is.
  void Mute(bool setMute);
};

}  // namespace hb
