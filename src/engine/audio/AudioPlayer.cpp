/*
 * Turns a component's fields into a voice in the scene's AudioMixer and keeps only that voice's
 * id. Play looks the clip name up in SoundBank and passes the clip on with the current settings; a
 * field written directly reaches a playing voice only through refresh.
 */
#include "engine/audio/AudioPlayer.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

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
  // Stopping first means the old sound ends even when the new name is empty or unknown.
  Stop();
  if (clip.empty()) return;
  auto c = scene().service<SoundBank>().clip(clip);
  if (!c) {
    Log::error("no sound named '" + clip + "' in sounds.json (on '" + object().name + "')");
    return;
  }
  // The floor on pitch keeps the position moving forward, so a pitch of 0 or less still lets a
  // one-shot end.
  voice_ = scene().service<AudioMixer>().play(c, {volume, std::max(0.01f, pitch), loop, mute});
}

void AudioPlayer::Stop() {
  if (voice_) scene().service<AudioMixer>().stop(voice_);
  voice_ = 0;
}

bool AudioPlayer::isPlaying() const {
  // A voice can end by itself in the mixer while its id is still held here.
  return voice_ && scene().service<AudioMixer>().isPlaying(voice_);
}

void AudioPlayer::refresh() {
  if (voice_)
    scene().service<AudioMixer>().setParams(voice_, {volume, std::max(0.01f, pitch), loop, mute});
}

void AudioPlayer::setGlobalMute(Scene& scene, bool m) {
  scene.service<AudioMixer>().setGlobalMute(m);
}
bool AudioPlayer::globalMute(Scene& scene) {
  return scene.service<AudioMixer>().globalMute();
}

}  // namespace hb
