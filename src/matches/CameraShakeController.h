#pragma once
#include "engine/core/Component.h"
#include "fighters/CameraShake.h"

namespace hb {

class CameraRig;
class CameraNoise;

/// Shakes the follow camera for a moment when the player is hit, through the rig's noise
/// channel: full gains while a shake runs, amplitude 0 once it is over.
class CameraShakeController : public CameraShake {
  HB_COMPONENT(CameraShakeController)
 public:
  /// Length of one shake, seconds.
  float ShakeDuration = 0.3f;
  /// Noise amplitude and frequency gains while shaking.
  float ShakeAmplitude = 1.2f;
  float ShakeFrequency = 2.0f;
  /// Shake time left, seconds.
  float ShakeElapsedTime = 0;
  /// The rig to shake; may be unset (then a shake only sets the timer).
  Ref<CameraRig> VirtualCamera;
  /// The rig's noise channel, found at start.
  Ref<CameraNoise> virtualCameraNoise;

  /// Starts a shake; a new hit restarts the full duration.
  void activeShake() override;

  void onStart() override;
  void onUpdate() override;
};

}  // namespace hb
