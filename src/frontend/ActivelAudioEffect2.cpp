/*
 * Ties one named sound to the component's life through the registered audio manager.
 */
#include "frontend/ActivelAudioEffect2.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "frontend/Audio.h"

namespace hb {

HB_REGISTER(ActivelAudioEffect2)

void ActivelAudioEffect2::describe(Describe<ActivelAudioEffect2>& d) {
  d.field("audioManager", &ActivelAudioEffect2::audioManager)
      .field("nameAudio", &ActivelAudioEffect2::nameAudio);
}

void ActivelAudioEffect2::onStart() {
  // Replaces whatever manager the scene data set. If none is registered the reference stays empty,
  // and `onDisable` then has nothing to stop.
  audioManager = Audio::instance;
  if (!audioManager) {
    Log::error("No found Audio Manager");
    return;
  }
  if (!nameAudio.empty()) audioManager->PlaySound(nameAudio);
}

void ActivelAudioEffect2::onDisable() {
  if (audioManager && !nameAudio.empty()) audioManager->StopSound(nameAudio);
}

}  // namespace hb
