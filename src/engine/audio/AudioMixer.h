#pragma once
#include <memory>
#include <mutex>
#include <vector>

namespace hb {

struct SoundClip;

/// Mixes the playing voices into one mono stream. The sound device pulls from it on its own
/// thread; with no device (headless, or no sound card) the frame loop advances it silently, so
/// sounds still end on time and every call behaves the same. One per game, among the scene's
/// services (scene.service<AudioMixer>()); the device holds on to it while it plays.
class AudioMixer {
 public:
  struct VoiceParams {
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool muted = false;
  };
  /// Starts a voice; returns its id (never 0).
  int play(std::shared_ptr<const SoundClip> clip, VoiceParams p);
  void stop(int id);
  void stopAll();
  bool isPlaying(int id) const;
  void setParams(int id, VoiceParams p);
  size_t voiceCount() const;

  /// Silences everything (voices keep running, as a muted player does).
  void setGlobalMute(bool m);
  bool globalMute() const;
  float masterVolume() const;
  void setMasterVolume(float v);

  /// Adds `frames` samples of the mix into `out` (which the caller zeroes).
  void mix(float* out, int frames, int sampleRate);
  /// Moves every voice on by `seconds` without producing sound (no device).
  void advance(float seconds, int sampleRate);

 private:
  struct Voice {
    int id;
    std::shared_ptr<const SoundClip> clip;
    VoiceParams p;
    double pos = 0;
  };
  mutable std::mutex m_;
  std::vector<Voice> voices_;
  int nextId_ = 1;
  bool mute_ = false;
  float master_ = 1;
};

}  // namespace hb
