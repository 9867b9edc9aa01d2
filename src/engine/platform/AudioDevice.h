#pragma once
#include <memory>
#include <string>

namespace hb {

class AudioMixer;

/// The sound card, pulling the mix of an AudioMixer. Opening fails on a machine without one (or
/// headless): the game then carries on silent and the mixer is advanced by the frame loop.
class AudioDevice {
 public:
  /// nullptr when there is no sound output (the reason is logged once, as info).
  /// It plays `mixer`, which it keeps alive until it closes.
  static std::unique_ptr<AudioDevice> open(std::shared_ptr<AudioMixer> mixer);
  /// The same without logging: `whyNot` tells why there is none. Safe on any thread (the log
  /// is not), so that the attempt can run while the game loads.
  static std::unique_ptr<AudioDevice> open(std::shared_ptr<AudioMixer> mixer, std::string* whyNot);
  ~AudioDevice();
  int sampleRate() const { return rate_; }
  AudioMixer& mixer() const { return *mixer_; }

 private:
  AudioDevice() = default;
  std::shared_ptr<AudioMixer> mixer_;
  unsigned id_ = 0;
  int rate_ = 44100;
};

}  // namespace hb
