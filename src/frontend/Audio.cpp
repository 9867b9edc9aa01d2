/*
 * Plays, stops and mutes the entries of `sounds`, each through a player of its own. Every public
 * call first runs `preparePlayers`, so other components may call in before this one has started.
 * The first manager created registers itself as `instance`, which callers use to reach it.
 */
#include "frontend/Audio.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "frontend/SettingControllerUI.h"

namespace hb {

HB_REGISTER(Audio)

void Audio::describe(Describe<Audio>& d) {
  d.field("sounds", &Audio::sounds).field("setting", &Audio::setting);
  d.method("PlaySound", &Audio::PlaySound)
      .method("StopSound", &Audio::StopSound)
      .method("TurnOnMusic", &Audio::TurnOnMusic)
      .method("TurnOffMusic", &Audio::TurnOffMusic);
}

void Audio::onCreate() {
  if (instance && instance.get() != this) {
    Log::error("More than one AudioManager in the scene");
    return;
  }
  instance = this;
}

void Audio::onStart() {
  // An unregistered second manager still prepares and plays its own entries.
  preparePlayers();
  const std::string ori(sounds::kOri);
  if (find(ori)) PlaySound(ori);
}

void Audio::preparePlayers() {
  // The flag makes this a one-time pass: entries added to `sounds` afterwards get no player.
  if (prepared_) return;
  prepared_ = true;
  for (size_t i = 0; i < sounds.size(); ++i) {
    Sound& s = sounds[i];
    // The index keeps the holders apart when entries share a name, as in "Sound_0_hit" and
    // "Sound_1_hit".
    Object* holder = scene().create("Sound_" + std::to_string(i) + "_" + s.name, &object());
    s.SetSource(holder->addComponent<AudioPlayer>());
  }
}

// The pointer leads into `sounds`, so it must not be kept across a change of that vector.
Sound* Audio::find(const std::string& name) {
  for (Sound& s : sounds)
    if (s.name == name) return &s;
  return nullptr;
}

void Audio::PlaySound(std::string _name) {
  preparePlayers();
  if (Sound* s = find(_name)) s->Play();
}

void Audio::StopSound(std::string _name) {
  preparePlayers();
  if (Sound* s = find(_name)) s->Stop();
}

void Audio::TurnOnMusic() {
  preparePlayers();
  for (Sound& s : sounds) s.Mute(false);
}

void Audio::TurnOffMusic() {
  preparePlayers();
  for (Sound& s : sounds) s.Mute(true);
}

}  // namespace hb
