#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "fighters/_Muscle.h"

namespace hb {

/// The balance that keeps a ragdoll upright: each physics step every muscle turns its body
/// part toward its rest angle by driven rotation, while the physics resolves gravity, joints,
/// hits and the joystick's drag. Muscles keep working on a dead fighter's loose parts.
class Stand : public Component {
  HB_COMPONENT(Stand)
 public:
  using _Muscle = hb::_Muscle;

  std::vector<_Muscle> Muscles;

  void onPhysicsStep() override;
};

}  // namespace hb
