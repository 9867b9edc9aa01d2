/*
 * Sets the round's velocity along its current right axis each frame, until its lifetime runs out
 * or a contact outside its own side destroys it. Only the contact path spawns the explosion here.
 */
#include "weapons/SkillBulletOnGun.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "weapons/SkillExplosion.h"
#include "weapons/SkillMotion.h"
#include "weapons/SkillSide.h"

namespace hb {

HB_REGISTER(SkillBulletOnGun)

void SkillBulletOnGun::describe(Describe<SkillBulletOnGun>& d) {
  d.field("rigi", &SkillBulletOnGun::rigi)
      .field("force", &SkillBulletOnGun::force)
      .field("timeToDestroy", &SkillBulletOnGun::timeToDestroy)
      .field("prefab", &SkillBulletOnGun::prefab);
}

void SkillBulletOnGun::onStart() {
  // Replaces whatever `rigi` held before; with no body found, velocity() does nothing.
  rigi = object().getComponent<RigidBody>();
}

void SkillBulletOnGun::onUpdate() {
  // The frame time is part of the velocity: force 200 at 0.02 s gives 200 x 0.02 x 5 = 20.
  SkillMotion::velocity(rigi.get(), object().right(), force, time().delta(), 5);
  life_.tick(*this, timeToDestroy);
}

void SkillBulletOnGun::onContactBegin(Collider& other) {
  if (SkillSide::isFriendly(object().tag, other.object().tag)) {
    Log::info("yes");
    return;
  }
  SkillExplosion::spawn(scene(), prefab.get(), object().position());
  scene().destroy(&object());
}

}  // namespace hb
