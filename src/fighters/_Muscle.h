#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace hb {

class RigidBody;

/// One body part that the balance keeps turned toward a rest angle (a record in
/// `Stand::Muscles`).
struct _Muscle {
  HB_TYPE(_Muscle)
 public:
  /// The body part kept upright.
  Ref<RigidBody> rigi;
  /// The angle the part is turned toward, degrees.
  float restRotate = 0;
  /// Fraction of the remaining angle closed per second of physics time; force x step >= 1
  /// snaps the part to its rest angle every step.
  float force = 0;

  /// One balance step: turns the part along the shorter arc toward `restRotate` by the
  /// fraction force x `step` (clamped to [0, 1]), as a driven rotation for the coming step.
  void activeMuscle(float step);

  /// The angle a fraction t of the way from `from` toward `to`, along the shorter arc.
  static float lerpAngle(float from, float to, float t);
};

}  // namespace hb
