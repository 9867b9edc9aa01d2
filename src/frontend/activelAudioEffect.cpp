/*
 * Replaces whatever `audioManager` held with the shared `Audio::instance` at start and has it play
 * `nameAudio`, logging an error when there is no instance and staying silent when the name is
 * empty.
 */
#include "frontend/activelAudioEffect.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "frontend/Audio.h"

namespace hb {

HB_REGISTER(activelAudioEffect)

void activelAudioEffect::describe(Describe<activelAudioEffect>& d) {
  d.field("audioManager", &activelAudioEffect::audioManager)
      .field("nameAudio", &activelAudioEffect::nameAudio);
}

void activelAudioEffect::onStart() {
  audioManager = Audio::instance;
  if (!audioManager) {
    Log::error("No found Audio Manager");
    return;
  }
  if (!nameAudio.empty()) audioManager->PlaySound(nameAudio);
}

}  // namespace hb
