#pragma once
#include "engine/core/Component.h"

namespace hb {

/// Shakes the follow camera for a moment when the player is hit.
///
/// Not here yet: driving the camera rig's noise channel, which comes with the camera rig; for
/// now a shake only runs its timer.
class CameraShakeController : public Component {
  HB_COMPONENT(CameraShakeController)
 public:
  /// Length of one shake, seconds.
  float ShakeDuration = 0.3f;
  /// Noise amplitude and frequency gains while shaking.
  float ShakeAmplitude = 1.2f;
  float ShakeFrequency = 2.0f;
  /// Shake time left, seconds.
  float ShakeElapsedTime = 0;

  /// Starts a shake; a new hit restarts the full duration.
  void activeShake();

  void onUpdate() override;
};

}  // namespace hb
