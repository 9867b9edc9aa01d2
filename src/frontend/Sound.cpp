/*
 * Copies an entry's settings to its audio player, the clip once in `SetSource` and the loop,
 * volume and pitch at each `Play`, so a changed volume is heard from the next `Play` on.
 */
#include "frontend/Sound.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace hb {

HB_REGISTER(Sound)

void Sound::describe(Describe<Sound>& d) {
  d.field("name", &Sound::name)
      .field("clip", &Sound::clip, soundName)
      .field("volume", &Sound::volume)
      .field("pitch", &Sound::pitch)
      .field("randomVolum", &Sound::randomVolum)
      .field("randomPitch", &Sound::randomPitch)
      .field("loop", &Sound::loop)
      .field("source", &Sound::source);
}

void Sound::SetSource(AudioPlayer* _source) {
  source = _source;
  if (_source) _source->clip = clip.empty() ? name : clip;
}

void Sound::Play() {
  AudioPlayer* p = source.get();
  if (!p) return;
  p->loop = loop;
  // With `volume` 0.7 and `randomVolum` 0.1 the factor lies between 0.95 and 1.05, giving a volume
  // from 0.665 to 0.735.
  p->volume = volume * (1 + p->scene().random().range(-randomVolum / 2, randomVolum / 2));
  p->pitch = pitch * (1 + p->scene().random().range(-randomPitch / 2, randomPitch / 2));
  p->Play();
}

void Sound::Stop() {
  if (source) source->Stop();
}

void Sound::Mute(bool setMute) {
  if (source) source->SetMute(setMute);
}

}  // namespace hb
