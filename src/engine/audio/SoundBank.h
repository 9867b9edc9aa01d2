#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hb {

/// One voice of a synthesised sound.
struct SoundLayer {
  enum class Wave { Sine, Square, Saw, Triangle, Noise };
  Wave wave = Wave::Sine;
  /// Hz at the start and the end (an exponential sweep between them).
  float freq = 440;
  float freqEnd = 0;  // 0: no sweep
  float gain = 1;
  /// Seconds; the envelope rises, falls to `sustain` (a level 0..1) and fades out at the end.
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.05f;
  /// Starts this many seconds into the sound.
  float delay = 0;
  /// Noise only: 0..1, higher is darker (a one-pole low-pass).
  float smoothing = 0;
};

struct SoundDef {
  std::string name;
  /// Seconds.
  float duration = 0.2f;
  float volume = 1;
  std::vector<SoundLayer> layers;
};

/// Mono float samples in [-1, 1].
struct SoundClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;
  float seconds() const { return static_cast<float>(samples.size()) / sampleRate; }
};

/// The game's sounds, synthesised from data/sounds.json when loaded, so no sound files ship.
class SoundBank {
 public:
  static constexpr int kSampleRate = 44100;
  static SoundBank& instance();

  bool loadFile(const std::string& path, std::string* error = nullptr);
  bool loadJson(const std::string& text, std::string* error = nullptr);
  void add(const SoundDef& def);
  /// nullptr for an unknown name.
  std::shared_ptr<const SoundClip> clip(const std::string& name) const;
  std::vector<std::string> names() const;
  /// Whether sounds.json (or add) defines `name`; makes no clip.
  bool defines(const std::string& name) const { return clips_.count(name) > 0; }

  static SoundClip synthesise(const SoundDef& def, int sampleRate = kSampleRate);

 private:
  std::map<std::string, std::shared_ptr<const SoundClip>, std::less<>> clips_;
};

}  // namespace hb
