/*
 * Opens SDL's default output as mono float and hands SDL the device's own address, so that fill
 * can pull from its mixer on SDL's audio thread.
 */
#include "engine/platform/AudioDevice.h"

#include <SDL.h>

#include <cstring>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlSubsystems.h"

namespace hb {

namespace {
void fill(void* user, Uint8* stream, int len) {
  auto* dev = static_cast<AudioDevice*>(user);
  // Zero is silence in float samples. The length is in bytes, so 4096 of them are 1024 samples.
  std::memset(stream, 0, static_cast<size_t>(len));
  dev->mixer().mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float)),
                   dev->sampleRate());
}
}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::open(std::shared_ptr<AudioMixer> mixer) {
  std::string why;
  std::unique_ptr<AudioDevice> d = open(std::move(mixer), &why);
  if (!d) Log::info(why);
  return d;
}

std::unique_ptr<AudioDevice> AudioDevice::open(std::shared_ptr<AudioMixer> mixer,
                                               std::string* whyNot) {
  if (SdlSubsystems::init(SDL_INIT_AUDIO) != 0) {
    *whyNot = std::string("Sound is off: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<AudioDevice> d(new AudioDevice());
  d->mixer_ = std::move(mixer);
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = fill;
  want.userdata = d.get();
  // Only the frequency may differ from the request, so fill can rely on mono floats.
  d->id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!d->id_) {
    *whyNot = std::string("Sound is off: ") + SDL_GetError();
    SdlSubsystems::quit(SDL_INIT_AUDIO);
    return nullptr;
  }
  d->rate_ = have.freq;
  // The device opens paused, so fill first runs after rate_ is set.
  SDL_PauseAudioDevice(d->id_, 0);
  return d;
}

AudioDevice::~AudioDevice() {
  // Closing ends the callbacks while mixer_ still exists.
  SDL_CloseAudioDevice(id_);
  SdlSubsystems::quit(SDL_INIT_AUDIO);
}

}  // namespace hb
