#include "fighters/AI.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "fighters/ContactTags.h"
#include "fighters/HeldWeapon.h"

namespace hb {

HB_REGISTER(AI)

namespace {

// Timers add and subtract 0.02 s steps in floats, which drift by a few millionths: 5 s counted
// down leaves 0.000004, not 0. A twentieth of a step of slack keeps "after 5 s" and the escape
// pattern's bounds on the step they name instead of one step late.
constexpr float kTimeSlack = 1e-3f;

// Speed factors of the chase (far, near) and of the escape pattern.
constexpr float kFarFactor = 10;
constexpr float kNearFactor = 5;
constexpr float kEscapeFactor = 10 * 1.5f;

// Escape pattern bounds, seconds in the pattern.
constexpr float kEscapeUpEnd = 1.8f;
constexpr float kEscapeFirstLegEnd = 4;
constexpr float kEscapeSecondLegEnd = 6;

}  // namespace

void AI::describe(Describe<AI>& d) {
  d.field("target", &AI::target)
      .field("force", &AI::force)
      .field("DistanceActiveAi", &AI::DistanceActiveAi)
      .field("delay", &AI::delay)
      .field("timeSkill", &AI::timeSkill)
      .field("timeCD", &AI::timeCD)
      .field("cloneTime", &AI::cloneTime)
      .field("rigi", &AI::rigi)
      .field("pos", &AI::pos)
      .field("weaponController", &AI::weaponController)
      .field("whatToHit", &AI::whatToHit)
      .field("timeToMoveTarget", &AI::timeToMoveTarget);
  d.method("setWeaponController", &AI::setWeaponController)
      .method("DropWeapon", &AI::DropWeapon)
      .method("moveAI", &AI::moveAI)
      .method("moveAIAway", &AI::moveAIAway)
      .method("AttackSkill", &AI::AttackSkill);
}

void AI::onStart() {
  timeCD = timeSkill;
  if (!target) {
    Object* player = scene().findWithTag(tags::kPlayer);
    target = player ? player : &object();
  }
  setWeaponController();
}

void AI::setWeaponController() {
  weaponController = object().getComponentInChildren<HeldWeapon>(true);
}

void AI::onPhysicsStep() {
  timeToMoveTarget -= time().fixedDelta();
  if (target) {
    if (timeToMoveTarget > kTimeSlack)
      moveAIAway();
    else
      moveAI();
  }
  AttackSkill();
}

void AI::moveAI() {
  move(-1);
}

void AI::moveAIAway() {
  move(+1);
}

void AI::move(float sign) {
  if (!target) return;
  const float step = time().fixedDelta();
  const Vec2 me = object().position();
  const Vec2 them = target->position();
  pos = me - them;
  const float dist = pos.length();
  if (!(dist > 0)) return;  // its own target, or standing exactly on it
  const Vec2 u = pos / dist;

  // The ray goes along the target's world position read as a direction (not toward the
  // target): where the player stands in the arena decides what the enemy "sees".
  bool blocked = false;
  if (PhysicsWorld* physics = PhysicsWorld::of(scene()))
    blocked = physics->raycastHits(me, them, dist, whatToHit.bits);

  RigidBody* body = rigi.get();
  if (blocked) {
    cloneTime += step;
    Vec2 v;
    if (cloneTime <= kEscapeUpEnd + kTimeSlack) {
      v = {0, 1};
    } else if (cloneTime <= kEscapeFirstLegEnd + kTimeSlack) {
      v = u * sign;
    } else if (cloneTime <= kEscapeSecondLegEnd + kTimeSlack) {
      v = u * -sign;
    } else {
      cloneTime = 0;
      return;
    }
    if (body) body->setVelocity(v * force * step * kEscapeFactor);
    return;
  }

  cloneTime = 0;
  const Vec2 w = u * sign;
  if (dist > DistanceActiveAi) {
    if (body) body->setVelocity(w * force * step * kFarFactor);
  } else if (dist < DistanceActiveAi) {
    if (body) body->setVelocity(w * force * step * kNearFactor);
  }
}

void AI::AttackSkill() {
  HeldWeapon* weapon = weaponController.get();
  if (!weapon) return;
  timeSkill -= time().fixedDelta();
  if (timeSkill > kTimeSlack) return;
  weapon->Skill();
  timeSkill = timeCD;
}

void AI::DropWeapon() {
  if (scene().random().range(0, 100) < 70) return;
  if (HeldWeapon* weapon = weaponController.get())
    weapon->Throw();
  else
    Log::info("don't have weapon");
}

void AI::retargetAll(Object& match, Object& newTarget) {
  for (AI* ai : match.getComponentsInChildren<AI>(true)) ai->target = &newTarget;
}

}  // namespace hb
