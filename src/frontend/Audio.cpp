#include "frontend/Audio.h"

#include "engine/core/Log.h"

namespace hb {

HB_REGISTER(Sound)

void Sound::describe(Describe<Sound>& d) {
  d.field("name", &Sound::name)
      .field("volume", &Sound::volume)
      .field("pitch", &Sound::pitch)
      .field("randomVolum", &Sound::randomVolum)
      .field("randomPitch", &Sound::randomPitch)
      .field("loop", &Sound::loop);
}

HB_REGISTER(Audio)

void Audio::describe(Describe<Audio>& d) {
  d.field("sounds", &Audio::sounds);
  d.method("PlaySound", &Audio::PlaySound).method("StopSound", &Audio::StopSound);
}

void Audio::onCreate() {
  if (instance && instance.get() != this) {
    Log::error("More than one AudioManager in the scene");
    return;
  }
  instance = this;
}

Sound* Audio::find(const std::string& name) {
  for (Sound& s : sounds)
    if (s.name == name) return &s;
  return nullptr;
}

void Audio::PlaySound(std::string _name) {
  find(_name);
}

void Audio::StopSound(std::string _name) {
  find(_name);
}

}  // namespace hb
