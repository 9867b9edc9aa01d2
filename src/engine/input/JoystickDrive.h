#pragma once
#include "engine/core/Component.h"

namespace hb {

class Joystick;
class RigidBody;

/// Pushes a body with a joystick each physics step (the sandbox's way to throw things about):
/// while the stick is deflected the body's velocity becomes direction x `speed`.
class JoystickDrive : public Component {
  HB_COMPONENT(JoystickDrive)
 public:
  Ref<Joystick> joystick;
  Ref<RigidBody> body;
  /// World units per second at full deflection.
  float speed = 8;

  void onPhysicsStep() override;
};

}  // namespace hb
