#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"

namespace hb {

class RigidBody;
class HeldWeapon;

/// Steers a computer enemy the way the joystick steers the player: each physics step it
/// replaces the velocity of one body part (`rigi`) and the ragdoll follows through its joints.
///
/// Each physics step (step = 0.02 s):
///   timeToMoveTarget -= step
///   target exists:  timeToMoveTarget > 0 ? moveAIAway() : moveAI()
///   AttackSkill()
///
/// One move (u = unit vector from the target to the enemy, dist = their distance):
///   ray from the enemy along the target's position read as a direction, length dist,
///   against `whatToHit`
///   hit   -> escape pattern, cloneTime += step:
///              (0, 1.8]  up (0, 1)
///              (1.8, 4]  -u chasing / u backing away
///              (4, 6]    u chasing / -u backing away
///              > 6       cloneTime = 0, velocity kept
///            velocity = v x force x step x 15
///   clear -> cloneTime = 0; w = -u chasing / u backing away
///              dist > DistanceActiveAi: velocity = w x force x step x 10
///              dist < DistanceActiveAi: velocity = w x force x step x 5
///              dist = DistanceActiveAi: velocity kept
/// With force 50 that is 10 units/s far, 5 near and 15 escaping.
///
/// The enemy never swings on purpose: its weapon and fists strike when the chase brings them
/// into contact. It fires its weapon's skill every `timeCD` seconds and may throw the weapon
/// away when it dies.
class AI : public Component {
  HB_COMPONENT(AI)
 public:
  /// What the enemy chases: the player fighter. Unset in the template: the first object tagged
  /// "player", else the enemy itself (which keeps it still).
  Ref<Object> target;
  /// Movement strength; a spawned enemy gets a whole number in [40, 65).
  float force = 10;
  /// Near/far threshold of the chase speed, world units.
  float DistanceActiveAi = 5;
  /// Unused designer value.
  float delay = 0;
  /// Seconds until the next skill firing; a spawned enemy gets 5.
  float timeSkill = 2;
  /// Skill period, seconds: `timeSkill` as it was at start.
  float timeCD = 0;
  /// Seconds spent in the current escape pattern.
  float cloneTime = 0;
  /// The body part the AI drags.
  Ref<RigidBody> rigi;
  /// Last offset from the target to the enemy, world units.
  Vec2 pos;
  /// The held weapon, if any.
  Ref<HeldWeapon> weaponController;
  /// Physics layers the obstacle ray stops at.
  LayerMask whatToHit;
  /// Opening time during which the enemy backs away, seconds; counts down, never reset.
  float timeToMoveTarget = 1;

  /// Looks the held weapon up again among the enemy's descendants (after its armer made one).
  void setWeaponController();
  /// Called once when the enemy dies: a 30-in-100 chance to throw the held weapon away.
  void DropWeapon();
  /// One chasing step toward the target.
  void moveAI();
  /// One backing-away step from the target.
  void moveAIAway();
  /// Counts down to the next skill firing and fires when it is due.
  void AttackSkill();

  /// Points every enemy AI at or below `match` at `newTarget` (the revived player fighter).
  static void retargetAll(Object& match, Object& newTarget);

  void onStart() override;
  void onPhysicsStep() override;

 private:
  /// The shared body of moveAI and moveAIAway; `sign` -1 chases, +1 backs away.
  void move(float sign);
};

}  // namespace hb
