/*
 * Sorts the piece onto a collision layer by its tag at the start, then pushes it every frame while
 * its lifetime runs. A contact or the end of that lifetime removes it, whichever comes first.
 */
#include "weapons/DestroyBullet.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "fighters/ContactTags.h"
#include "weapons/SkillMotion.h"

namespace hb {

HB_REGISTER(DestroyBullet)

void DestroyBullet::describe(Describe<DestroyBullet>& d) {
  d.field("rigi", &DestroyBullet::rigi)
      .field("force", &DestroyBullet::force)
      .field("timeToDestroy", &DestroyBullet::timeToDestroy);
}

void DestroyBullet::onStart() {
  rigi = object().getComponent<RigidBody>();
  // A piece with neither weapon tag keeps the layer it came with.
  if (object().tag == tags::kWeapon) object().layer = layers::kPlayerWeapon;
  if (object().tag == tags::kWeaponEnemy) object().layer = layers::kEnemyWeapon;
}

void DestroyBullet::onUpdate() {
  SkillMotion::push(rigi.get(), SkillMotion::left(object()), force, time().delta(), 100);
  life_.tick(*this, timeToDestroy);
}

void DestroyBullet::onContactBegin(Collider& other) {
  // Only a pair of enemy weapons is let through; two pieces that both carry the player's weapon
  // tag still end each other.
  if (object().tag == tags::kWeaponEnemy && other.object().tag == tags::kWeaponEnemy) return;
  scene().destroy(&object());
}

}  // namespace hb
