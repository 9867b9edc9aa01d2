#include "matches/CameraShakeController.h"

#include "engine/core/Time.h"

namespace hb {

HB_REGISTER(CameraShakeController)

void CameraShakeController::describe(Describe<CameraShakeController>& d) {
  d.field("ShakeDuration", &CameraShakeController::ShakeDuration)
      .field("ShakeAmplitude", &CameraShakeController::ShakeAmplitude)
      .field("ShakeFrequency", &CameraShakeController::ShakeFrequency)
      .field("ShakeElapsedTime", &CameraShakeController::ShakeElapsedTime);
  d.method("activeShake", &CameraShakeController::activeShake);
}

void CameraShakeController::activeShake() {
  ShakeElapsedTime = ShakeDuration;
}

void CameraShakeController::onUpdate() {
  if (ShakeElapsedTime > 0)
    ShakeElapsedTime -= time().delta();
  else
    ShakeElapsedTime = 0;
}

}  // namespace hb
