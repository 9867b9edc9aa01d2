#pragma once
#include "engine/core/Component.h"

namespace hb {

/// The follow rig's noise channel: a smooth random shake of the camera. Game code shakes the
/// view by raising `amplitudeGain` (0 = still) and `frequencyGain`.
class CameraNoise : public Component {
  HB_COMPONENT(CameraNoise)
 public:
  float amplitudeGain = 0;
  float frequencyGain = 1;
  /// Displacement at gain 1, world units.
  float amplitude = 0.3f;
  /// Wobbles per second at gain 1.
  float frequency = 6;
  /// Roll at gain 1, degrees.
  float rollAmplitude = 1.5f;

  /// Advances the noise by `dt` seconds.
  void advance(float dt) { phase_ += dt * frequency * frequencyGain; }
  /// The current displacement (world units) and roll (degrees).
  Vec2 offset() const;
  float roll() const;

 private:
  double phase_ = 0;
};

}  // namespace hb
