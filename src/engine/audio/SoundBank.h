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

/// Mono float samples in [-1, 1]. A silent clip (a run nobody hears) has its length in
/// `frames` and no samples.
struct SoundClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;
  size_t frames = 0;  // length in samples, also when `samples` is left empty
  float seconds() const { return static_cast<float>(frames) / sampleRate; }
};

/// The game's sounds, described by data/sounds.json, so no sound files ship. Each is
/// synthesised the first time it is asked for; with synthesis off (a run with no sound card to
/// hear it) clips keep their length and carry no samples. One per game, among the scene's
/// services (scene.service<SoundBank>()).
class SoundBank {
 public:
  static constexpr int kSampleRate = 44100;

  bool loadFile(const std::string& path, std::string* error = nullptr);
  bool loadJson(const std::string& text, std::string* error = nullptr);
  void add(const SoundDef& def);
  /// nullptr for an unknown name.
  std::shared_ptr<const SoundClip> clip(const std::string& name) const;
  std::vector<std::string> names() const;
  /// On by default; off, clip() gives silent clips of the same length.
  void setSynthesis(bool on) { synthesis_ = on; }
  bool synthesis() const { return synthesis_; }
  /// Whether sounds.json (or add) defines `name`; makes no clip.
  bool defines(const std::string& name) const { return sounds_.count(name) > 0; }

  static SoundClip synthesise(const SoundDef& def, int sampleRate = kSampleRate);
  static size_t frameCount(const SoundDef& def, int sampleRate = kSampleRate);

 private:
  struct Entry {
    SoundDef def;
    std::shared_ptr<const SoundClip> heard, silent;  // made on first ask
  };
  mutable std::map<std::string, Entry, std::less<>> sounds_;
  bool synthesis_ = true;
};

}  // namespace hb
