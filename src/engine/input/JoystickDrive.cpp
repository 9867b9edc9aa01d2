/*
 * Copies a joystick's direction, times `speed`, into a body's velocity on each physics step.
 */
#include "engine/input/JoystickDrive.h"

#include "engine/input/Joystick.h"
#include "engine/physics/RigidBody.h"

namespace hb {

HB_REGISTER(JoystickDrive)

void JoystickDrive::describe(Describe<JoystickDrive>& d) {
  d.field("joystick", &JoystickDrive::joystick)
      .field("body", &JoystickDrive::body)
      .field("speed", &JoystickDrive::speed);
}

void JoystickDrive::onPhysicsStep() {
  Joystick* j = joystick.get();
  RigidBody* b = body.get();
  if (!j || !b) return;
  Vec2 d = j->direction();
  // A centred stick writes nothing, so letting go does not stop the body.
  if (d.x != 0 || d.y != 0) b->setVelocity(d * speed);
}

}  // namespace hb
