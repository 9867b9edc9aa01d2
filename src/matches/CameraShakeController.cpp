/*
 * Runs a countdown that keeps the noise gains up while it is positive. activeShake only refills
 * the timer; onUpdate writes the gains, through the channel that onStart looked up from the rig.
 */
#include "matches/CameraShakeController.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/gfx/CameraNoise.h"
#include "engine/gfx/CameraRig.h"

namespace hb {

HB_REGISTER(CameraShakeController)

void CameraShakeController::describe(Describe<CameraShakeController>& d) {
  d.base<CameraShake>()
      .field("ShakeDuration", &CameraShakeController::ShakeDuration)
      .field("ShakeAmplitude", &CameraShakeController::ShakeAmplitude)
      .field("ShakeFrequency", &CameraShakeController::ShakeFrequency)
      .field("ShakeElapsedTime", &CameraShakeController::ShakeElapsedTime)
      .field("VirtualCamera", &CameraShakeController::VirtualCamera)
      .field("virtualCameraNoise", &CameraShakeController::virtualCameraNoise);
  d.method("activeShake", &CameraShakeController::activeShake);
}

void CameraShakeController::onStart() {
  if (CameraRig* rig = VirtualCamera.get()) virtualCameraNoise = rig->getComponent<CameraNoise>();
}

void CameraShakeController::activeShake() {
  ShakeElapsedTime = ShakeDuration;
}

void CameraShakeController::onUpdate() {
  CameraNoise* noise = virtualCameraNoise.get();
  // Without a rig or its noise channel the timer stands still too, so a shake asked for meanwhile
  // keeps its full length.
  if (!VirtualCamera || !noise) return;
  if (ShakeElapsedTime > 0) {
    noise->amplitudeGain = ShakeAmplitude;
    noise->frequencyGain = ShakeFrequency;
    ShakeElapsedTime -= time().delta();
  } else {
    // The frequency gain keeps its last value; amplitude 0 is enough to still the camera.
    noise->amplitudeGain = 0;
    // The last step can overshoot: 0.01 s left minus a 0.016 s frame gives -0.006, which is
    // brought back to 0 here.
    ShakeElapsedTime = 0;
  }
}

}  // namespace hb
