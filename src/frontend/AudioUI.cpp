/*
 * Plays one named sound per click; with no manager or an empty name a click does nothing.
 */
#include "frontend/AudioUI.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "frontend/Audio.h"

namespace hb {

HB_REGISTER(AudioUI)

void AudioUI::describe(Describe<AudioUI>& d) {
  d.field("audioManager", &AudioUI::audioManager).field("nameAudio1", &AudioUI::nameAudio1);
  d.method("onClick", &AudioUI::onClick);
}

void AudioUI::onStart() {
  // Read at start because the manager registers itself in its own `onCreate`.
  audioManager = Audio::instance;
  if (!audioManager) Log::info("No found any Source");
}

void AudioUI::onClick() {
  if (audioManager && !nameAudio1.empty()) audioManager->PlaySound(nameAudio1);
}

}  // namespace hb
