/*
 * Sets the velocity from the up axis each frame and runs the lifetime. A touch ends the visible
 * round at once, but the collider goes off through a delayed routine and the object itself is left
 * to the countdown.
 */
#include "weapons/Bullet.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "weapons/SkillExplosion.h"
#include "weapons/SkillLifetime.h"
#include "weapons/SkillMotion.h"

namespace hb {

HB_REGISTER(Bullet)

void Bullet::describe(Describe<Bullet>& d) {
  d.field("timeTodestroy", &Bullet::timeTodestroy)
      .field("rigi", &Bullet::rigi)
      .field("force", &Bullet::force)
      .field("prefab", &Bullet::prefab);
  d.routine("waitColliderOff", &Bullet::waitColliderOff);
}

void Bullet::onUpdate() {
  SkillMotion::velocity(rigi.get(), object().up(), force, time().delta(), 1);
  SkillLifetime::countdown(*this, timeTodestroy);
}

void Bullet::onTriggerBegin(Collider&) {
  // onUpdate reads this field again each frame, so the zero holds for the rest of the round's
  // life.
  force = 0;
  if (auto* sprite = object().getComponent<SpriteRenderer>()) sprite->color = {1, 1, 1, 0};
  startRoutine(waitColliderOff());
  SkillExplosion::spawn(scene(), prefab.get(), object().position());
}

Routine Bullet::waitColliderOff() {
  co_await seconds(0.1f);
  // Looked up after the wait, and a round without a collider is left as it is.
  if (auto* c = object().getComponent<Collider>()) c->setEnabled(false);
}

}  // namespace hb
