/*
 * Keeps a list of playing voices, each a clip with a fractional read position, and moves those
 * positions on either by rendering (mix) or by elapsed time alone (advance). play hands out the id
 * by which later calls find the voice; once the voice has ended, the id matches nothing. Each
 * public method takes the non-recursive m_, so none of them may call another.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundBank.h"

namespace hb {

int AudioMixer::play(std::shared_ptr<const SoundClip> clip, VoiceParams p) {
  std::lock_guard lock(m_);
  // Zero-length clips are refused because looping one would take fmod by zero in mix; the 0
  // returned means "no voice".
  if (!clip || clip->frames == 0) return 0;
  int id = nextId_++;
  voices_.push_back({id, std::move(clip), p, 0});
  return id;
}

void AudioMixer::stop(int id) {
  std::lock_guard lock(m_);
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void AudioMixer::stopAll() {
  std::lock_guard lock(m_);
  voices_.clear();
}

bool AudioMixer::isPlaying(int id) const {
  std::lock_guard lock(m_);
  return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

void AudioMixer::setParams(int id, VoiceParams p) {
  std::lock_guard lock(m_);
  // The position is left alone, so new settings take effect mid-sound.
  for (auto& v : voices_)
    if (v.id == id) v.p = p;
}

size_t AudioMixer::voiceCount() const {
  std::lock_guard lock(m_);
  return voices_.size();
}

void AudioMixer::setGlobalMute(bool m) {
  std::lock_guard lock(m_);
  mute_ = m;
}
bool AudioMixer::globalMute() const {
  std::lock_guard lock(m_);
  return mute_;
}
float AudioMixer::masterVolume() const {
  std::lock_guard lock(m_);
  return master_;
}
void AudioMixer::setMasterVolume(float v) {
  std::lock_guard lock(m_);
  master_ = std::max(0.0f, v);
}

void AudioMixer::mix(float* out, int frames, int sampleRate) {
  std::lock_guard lock(m_);
  for (auto& v : voices_) {
    const auto& s = v.clip->samples;
    double len = static_cast<double>(v.clip->frames);
    // Clip frames per output sample: a 44100 Hz clip at pitch 1 on a 48000 Hz device steps
    // 0.91875, so 480 output samples use 441 clip frames.
    double step = v.p.pitch * v.clip->sampleRate / sampleRate;
    if (s.size() < v.clip->frames) {  // a silent clip only keeps time
      v.pos += step * frames;
      if (v.p.loop) v.pos = std::fmod(v.pos, len);
      continue;
    }
    float gain = (mute_ || v.p.muted) ? 0.0f : v.p.volume * master_;
    for (int i = 0; i < frames; ++i) {
      if (v.pos >= len) {
        if (!v.p.loop) break;
        v.pos -= len;
      }
      auto k = static_cast<size_t>(v.pos);
      float frac = static_cast<float>(v.pos - k);
      // The last sample blends towards the first in a loop, otherwise towards silence.
      float a = s[k], b = k + 1 < s.size() ? s[k + 1] : (v.p.loop ? s[0] : 0.0f);
      out[i] += (a + (b - a) * frac) * gain;
      v.pos += step;
    }
  }
  // Removal waits until the loop is over, since erasing inside it would invalidate the iteration.
  std::erase_if(voices_, [](const Voice& v) { return !v.p.loop && v.pos >= v.clip->frames; });
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::advance(float seconds, int sampleRate) {
  std::lock_guard lock(m_);
  for (auto& v : voices_) {
    double len = static_cast<double>(v.clip->frames);
    v.pos += seconds * v.p.pitch * v.clip->sampleRate;
    if (v.p.loop && len > 0) v.pos = std::fmod(v.pos, len);
  }
  std::erase_if(voices_, [](const Voice& v) { return !v.p.loop && v.pos >= v.clip->frames; });
}

}  // namespace hb
