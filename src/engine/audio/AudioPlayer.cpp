#include "engine/audio/AudioPlayer.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace hb {

HB_REGISTER(AudioPlayer)

void AudioPlayer::describe(Describe<AudioPlayer>& d) {
  d.field("clip", &AudioPlayer::clip, soundName)
      .field("volume", &AudioPlayer::volume)
      .field("pitch", &AudioPlayer::pitch)
      .field("loop", &AudioPlayer::loop)
      .field("mute", &AudioPlayer::mute)
      .field("playOnAwake", &AudioPlayer::playOnAwake);
  d.method("Play", &AudioPlayer::Play).method("Stop", &AudioPlayer::Stop);
  d.method("SetMute", &AudioPlayer::SetMute);
}

void AudioPlayer::onEnable() {
  if (playOnAwake) Play();
}

void AudioPlayer::Play() {
  Stop();
  if (clip.empty()) return;
  auto c = SoundBank::instance().clip(clip);
  if (!c) {
    Log::error("no sound named '" + clip + "' in sounds.json (on '" + object().name + "')");
    return;
  }
  voice_ = AudioMixer::instance().play(c, {volume, std::max(0.01f, pitch), loop, mute});
}

void AudioPlayer::Stop() {
  if (voice_) AudioMixer::instance().stop(voice_);
  voice_ = 0;
}

bool AudioPlayer::isPlaying() const {
  return voice_ && AudioMixer::instance().isPlaying(voice_);
}

void AudioPlayer::refresh() {
  if (voice_)
    AudioMixer::instance().setParams(voice_, {volume, std::max(0.01f, pitch), loop, mute});
}

void AudioPlayer::setGlobalMute(bool m) {
  AudioMixer::instance().setGlobalMute(m);
}
bool AudioPlayer::globalMute() {
  return AudioMixer::instance().globalMute();
}

}  // namespace hb
