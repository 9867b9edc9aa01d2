/*
 * Turns the joysticks' axes into velocities for two dragged bodies. Each physics step runs the
 * four drag steps in a fixed order, and three of them share `rigi` and `desiredMoveDirection`, so
 * the last one with input decides player 1's velocity. The dashes write the same velocities and
 * directions directly, outside that step. Movement of player 1 also starts the delayed switch-on
 * of the camera rig.
 */
#include "fighters/Pull.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/input/Joystick.h"
#include "engine/physics/RigidBody.h"

namespace hb {

HB_REGISTER(Pull)

void Pull::describe(Describe<Pull>& d) {
  d.field("InputX", &Pull::InputX)
      .field("InputZ", &Pull::InputZ)
      .field("cam", &Pull::cam)
      .field("desiredMoveDirection", &Pull::desiredMoveDirection)
      .field("desiredMoveDirectionP2", &Pull::desiredMoveDirectionP2)
      .field("JS", &Pull::JS)
      .field("JS2", &Pull::JS2)
      .field("force", &Pull::force)
      .field("rigi", &Pull::rigi)
      .field("P1", &Pull::P1)
      .field("InputXP1", &Pull::InputXP1)
      .field("InputZP1", &Pull::InputZP1)
      .field("P2", &Pull::P2)
      .field("InputXP2", &Pull::InputXP2)
      .field("InputZP2", &Pull::InputZP2)
      .field("rigiP2", &Pull::rigiP2)
      .field("cameraRig", &Pull::cameraRig);
  d.method("move", &Pull::move)
      .method("move2", &Pull::move2)
      .method("moveP1", &Pull::moveP1)
      .method("moveP2", &Pull::moveP2);
  d.routine("waitToZoomCamera", &Pull::waitToZoomCamera);
}

void Pull::onStart() {
  cam = Camera::main(scene());
}

// The order matters: `move` runs after `move2`, so `InputX` and `InputZ` end the step with JS's
// input, and `desiredMoveDirection` ends with P1's direction, zero when P1 is idle or unset.
void Pull::onPhysicsStep() {
  move2();
  move();
  moveP1();
  moveP2();
}

float Pull::digitise(float axis) const {
  if (axis >= 0.2f) return force;
  if (axis <= -0.2f) return -force;
  return 0;
}

// The digitised input already carries `force`, which is why the speed grows with its square. Each
// axis is digitised on its own, so a diagonal is faster than a straight drag: with force 70 the
// direction is about 99 long instead of 70. Without a camera the world axes serve as up and right.
Vec2 Pull::drag(Joystick* js, float& inputX, float& inputZ, RigidBody* body) {
  // A joystick the scene does not provide gives no input.
  inputX = js ? digitise(js->Horizontal()) : 0;
  inputZ = js ? digitise(js->Vertical()) : 0;
  Vec2 up{0, 1}, right{1, 0};
  if (Camera* c = cam.get()) {
    up = c->object().up().normalized();
    right = c->object().right().normalized();
  }
  Vec2 direction = up * inputZ + right * inputX;
  if (body && (inputX != 0 || inputZ != 0))
    body->setVelocity(direction * force * time().fixedDelta() * 10);
  return direction;
}

// Runs after each of player 1's drag steps, so a held joystick starts many overlapping waits; the
// `activeSelf` check in `waitToZoomCamera` makes the later ones harmless.
void Pull::zoomIfMoving() {
  if (desiredMoveDirection != Vec2{}) startRoutine(waitToZoomCamera());
}

void Pull::move2() {
  desiredMoveDirection = drag(JS2.get(), InputX, InputZ, rigi.get());
  zoomIfMoving();
}

void Pull::move() {
  desiredMoveDirection = drag(JS.get(), InputX, InputZ, rigi.get());
  zoomIfMoving();
}

void Pull::moveP1() {
  desiredMoveDirection = drag(P1.get(), InputXP1, InputZP1, rigi.get());
  zoomIfMoving();
}

void Pull::moveP2() {
  // Player 2's drags never start the follow camera.
  desiredMoveDirectionP2 = drag(P2.get(), InputXP2, InputZP2, rigiP2.get());
}

Routine Pull::waitToZoomCamera() {
  co_await seconds(0.2f);
  if (cameraRig && !cameraRig->activeSelf()) cameraRig->setActive(true);
}

// `force` enters once here, not squared: x = 1, force 70 and a frame of 1/60 s give 140, where
// `BulletClone` gives about 93.
void Pull::Bullet(float x, float y) {
  desiredMoveDirection = {x, y};
  if (rigi) rigi->setVelocity(Vec2{x, y} * force * time().delta() * 60 * 2);
}

void Pull::Bullet2(float x, float y) {
  desiredMoveDirectionP2 = {x, y};
  if (rigiP2) rigiP2->setVelocity(Vec2{x, y} * force * time().delta() * 60 * 2);
}

void Pull::BulletClone(float x, float y) {
  desiredMoveDirection = {x, y};
  if (rigi) rigi->setVelocity(Vec2{x, y} * force * time().delta() * 80);
}

void Pull::BulletClone2(float x, float y) {
  desiredMoveDirectionP2 = {x, y};
  if (rigiP2) rigiP2->setVelocity(Vec2{x, y} * force * time().delta() * 80);
}

}  // namespace hb
