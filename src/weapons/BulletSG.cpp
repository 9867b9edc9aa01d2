/*
 * Fixes the flight direction and side once at creation, from the spread's centre, then applies
 * that direction each frame until the lifetime ends. A contact stops the push, hides the pellet
 * and leaves a burst behind.
 */
#include "weapons/BulletSG.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "weapons/SkillExplosion.h"
#include "weapons/SkillMotion.h"
#include "weapons/SkillSide.h"

namespace hb {

HB_REGISTER(BulletSG)

void BulletSG::describe(Describe<BulletSG>& d) {
  d.field("parent", &BulletSG::parent)
      .field("rigi", &BulletSG::rigi)
      .field("force", &BulletSG::force)
      .field("timeToDestroy", &BulletSG::timeToDestroy)
      .field("pos", &BulletSG::pos)
      .field("direction", &BulletSG::direction)
      .field("prefab", &BulletSG::prefab);
}

void BulletSG::onCreate() {
  // Without a centre the pellet keeps the direction, tag and layer it was set up with.
  if (!parent) return;
  pos = object().position();
  // A centre at (1, 1) and a pellet at (4, 5) differ by (3, 4), which gives the direction (0.6,
  // 0.8).
  direction = (pos - parent->position()).normalized();
  SkillSide::passTag(*parent, object());
  SkillSide::takeSideLayer(object());
}

void BulletSG::onUpdate() {
  SkillMotion::velocity(rigi.get(), direction, force, time().delta(), 100);
  life_.tick(*this, timeToDestroy);
}

void BulletSG::onContactBegin(Collider& other) {
  // A friendly touch is only logged and does not return, so the steps below run for it too.
  if (SkillSide::isFriendly(object().tag, other.object().tag)) Log::info("yes");
  force = 0;
  if (auto* sprite = object().getComponent<SpriteRenderer>()) sprite->color.a = 0;
  if (auto* c = object().getComponent<Collider>()) c->setEnabled(false);
  SkillExplosion::spawn(scene(), prefab.get(), object().position());
}

}  // namespace hb
