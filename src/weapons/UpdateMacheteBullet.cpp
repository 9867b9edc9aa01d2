/*
 * Drives the blade along a direction saved at start until the timer or a contact that is not
 * friendly calls strike(), which halts it and drags the fighter. Once the timer has run out,
 * onUpdate() calls strike() again every frame until the lifetime ends. After an earlier contact,
 * those repeats begin only when the timer gets there.
 */
#include "weapons/UpdateMacheteBullet.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "fighters/Pull.h"
#include "weapons/SkillDrag.h"
#include "weapons/SkillMotion.h"
#include "weapons/SkillSide.h"

namespace hb {

HB_REGISTER(UpdateMacheteBullet)

void UpdateMacheteBullet::describe(Describe<UpdateMacheteBullet>& d) {
  d.field("force", &UpdateMacheteBullet::force)
      .field("timeToDestroy", &UpdateMacheteBullet::timeToDestroy)
      .field("timeToChange", &UpdateMacheteBullet::timeToChange)
      .field("forceDrag", &UpdateMacheteBullet::forceDrag)
      .field("checkForward", &UpdateMacheteBullet::checkForward)
      .field("rigi", &UpdateMacheteBullet::rigi)
      .field("pull", &UpdateMacheteBullet::pull)
      .field("test", &UpdateMacheteBullet::test)
      .field("timeToRotation", &UpdateMacheteBullet::timeToRotation);
}

void UpdateMacheteBullet::onStart() {
  pull = scene().findObjectOfType<Pull>();
  if (!rigi) rigi = getComponent<RigidBody>();
  // Saved once, so turning the object later does not bend its flight; strike() reads the current
  // right axis instead.
  Vec2 right = object().right();
  test = Vec3{right.x, right.y, 0};
}

void UpdateMacheteBullet::onUpdate() {
  // A blade that has just been destroyed must not strike again in the same update.
  if (lifetime_.tick(*this, timeToDestroy)) return;
  float dt = time().delta();
  SkillMotion::velocity(rigi.get(), Vec2{test.x, test.y}, force, dt, 15);
  timeToChange -= dt;
  if (timeToChange <= 0) strike();
}

void UpdateMacheteBullet::onContactBegin(Collider& other) {
  if (SkillSide::isFriendly(object().tag, other.object().tag)) {
    Log::info("yes");
    return;
  }
  strike();
}

void UpdateMacheteBullet::strike() {
  // onUpdate() goes on setting the velocity each frame, and a zero force keeps that velocity at
  // zero.
  force = 0;
  if (rigi) {
    rigi->setVelocity({0, 0});
    rigi->setBodyType(RigidBody::BodyType::Kinematic);
  }
  if (auto* coll = getComponent<Collider>()) coll->setEnabled(false);
  if (SkillDrag::hasBody(pull.get(), object().tag))
    SkillDrag::drag(pull.get(), object().tag, object().right() * forceDrag);
}

}  // namespace hb
