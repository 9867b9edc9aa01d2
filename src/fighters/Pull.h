#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hb {

class Camera;
class Joystick;
class RigidBody;

/// The joystick drag: the player does not walk, an on-screen joystick drags one body part
/// through the air by replacing its velocity and the ragdoll follows through its joints.
/// Reads up to four joysticks each physics step (right- and left-handed single-player layouts,
/// and one per player of a two-player match), offers the dashes the dragging skills use, and
/// switches the follow camera on once player 1 starts to move.
///
/// One drag step, per joystick:
///   axis >= 0.2 -> +force, axis <= -0.2 -> -force, else 0        (each axis)
///   direction = camera up x Z + camera right x X                  (x and y kept)
///   body set and an input != 0 -> velocity = direction x force x step x 10 (replaced)
///   no input -> nothing written: the body coasts.
class Pull : public Component {
  HB_COMPONENT(Pull)
 public:
  /// Digital input of the single-player joysticks: -force, 0 or +force.
  float InputX = 0;
  float InputZ = 0;
  /// The scene's main camera, found before the first frame.
  Ref<Camera> cam;
  /// Drag direction of player 1's body.
  Vec2 desiredMoveDirection;
  /// Drag direction of player 2's body.
  Vec2 desiredMoveDirectionP2;
  /// Single-player joysticks of the right-handed and left-handed layouts.
  Ref<Joystick> JS;
  Ref<Joystick> JS2;
  /// Drag strength; the speed grows with its square (70: 980 units/s, capped by the physics).
  float force = 70;
  /// Player 1's dragged body part, set every frame by its FindController.
  Ref<RigidBody> rigi;
  /// Player 1's joystick in a two-player match.
  Ref<Joystick> P1;
  float InputXP1 = 0;
  float InputZP1 = 0;
  /// Player 2's joystick.
  Ref<Joystick> P2;
  float InputXP2 = 0;
  float InputZP2 = 0;
  /// Player 2's dragged body part, set every frame by its FindController.
  Ref<RigidBody> rigiP2;
  /// The follow-camera rig, activated 0.2 s after player 1 first moves; never deactivated.
  Ref<Object> cameraRig;

  void move();
  void move2();
  void moveP1();
  void moveP2();

  /// Dashes for the dragging skills: fling player 1's (Bullet, BulletClone) or player 2's
  /// (Bullet2, BulletClone2) body along (x, y), scaled by force and the caller's frame time.
  void Bullet(float x, float y);
  void Bullet2(float x, float y);
  void BulletClone(float x, float y);
  void BulletClone2(float x, float y);
  void Bullet(Vec2 v) { Bullet(v.x, v.y); }
  void Bullet2(Vec2 v) { Bullet2(v.x, v.y); }
  void BulletClone(Vec2 v) { BulletClone(v.x, v.y); }
  void BulletClone2(Vec2 v) { BulletClone2(v.x, v.y); }

  Routine waitToZoomCamera();

  /// -force, 0 or +force for one joystick axis.
  float digitise(float axis) const;

  void onStart() override;
  void onPhysicsStep() override;

 private:
  /// One drag step; returns the direction it computed.
  Vec2 drag(Joystick* js, float& inputX, float& inputZ, RigidBody* body);
  void zoomIfMoving();
};

}  // namespace hb
