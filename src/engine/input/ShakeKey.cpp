/*
 * Runs a countdown, started by a key press or by Shake(), and holds the camera noise at the set
 * gains while time remains.
 */
#include "engine/input/ShakeKey.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gfx/CameraNoise.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Key.h"

namespace hb {

HB_REGISTER(ShakeKey)

void ShakeKey::describe(Describe<ShakeKey>& d) {
  d.field("key", &ShakeKey::key, checkKeyName)
      .field("noise", &ShakeKey::noise)
      .field("duration", &ShakeKey::duration)
      .field("amplitudeGain", &ShakeKey::amplitudeGain)
      .field("frequencyGain", &ShakeKey::frequencyGain);
  d.method("Shake", &ShakeKey::Shake);
}

void ShakeKey::onUpdate() {
  if (InputSystem* in = InputSystem::of(scene()); in && in->keyPressed(keyFromName(key))) Shake();
  CameraNoise* n = noise.get();
  if (!n) return;
  // The amplitude is written on every update, so at rest it is forced to 0 whatever else set it. A
  // new press restarts the countdown rather than adding to it.
  if (left_ > 0) {
    n->amplitudeGain = amplitudeGain;
    n->frequencyGain = frequencyGain;
    left_ -= time().delta();
  } else {
    n->amplitudeGain = 0;
    left_ = 0;
  }
}

}  // namespace hb
