/*
 * Runs a throw in two phases that share the checkGoBack flag. At start the object's tag decides
 * the layer, whom to return to and which side may catch it, so the tag must be set before then.
 * Updates push it outward until a contact that is not friendly raises the flag, and from then on
 * they steer it to the target while a delayed routine makes it harmless. The countdown runs in
 * both phases.
 */
#include "weapons/BoomerangEffect.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "fighters/ContactTags.h"
#include "fighters/EnemyManager.h"
#include "fighters/PlayerManager.h"
#include "weapons/SkillLifetime.h"
#include "weapons/SkillMotion.h"
#include "weapons/SkillSide.h"

namespace hb {

HB_REGISTER(BoomerangEffect)

void BoomerangEffect::describe(Describe<BoomerangEffect>& d) {
  d.field("rigi", &BoomerangEffect::rigi)
      .field("timeToDestroy", &BoomerangEffect::timeToDestroy)
      .field("target", &BoomerangEffect::target)
      .field("force", &BoomerangEffect::force)
      .field("checkGoBack", &BoomerangEffect::checkGoBack)
      .field("checkGobackTwo", &BoomerangEffect::checkGobackTwo)
      .field("pos", &BoomerangEffect::pos)
      .field("checkEnemy", &BoomerangEffect::checkEnemy);
}

void BoomerangEffect::onStart() {
  if (!rigi) rigi = getComponent<RigidBody>();
  const std::string& tag = object().tag;
  if (tag == tags::kSkillP) {
    object().layer = layers::kPlayerWeapon;
    if (auto* pm = scene().findObjectOfType<PlayerManager>()) target = &pm->object();
    checkEnemy = false;
  } else if (tag == tags::kSkillE) {
    object().layer = layers::kEnemyWeapon;
    // The first enemy of the scene, not necessarily the thrower.
    if (auto* em = scene().findObjectOfType<EnemyManager>()) target = &em->object();
    checkEnemy = true;
  }
}

void BoomerangEffect::onUpdate() {
  float dt = time().delta();
  if (!checkGoBack) {
    SkillMotion::push(rigi.get(), object().right(), force, dt, 100);
  } else if (target) {
    // Recomputed per frame so that it follows a moving fighter. Normalizing keeps distance out of
    // the speed: an offset of (3, 4) becomes (0.6, 0.8).
    pos = (target->position() - object().position()).normalized();
    SkillMotion::velocity(rigi.get(), pos, force, dt, 30);
  }
  SkillLifetime::countdown(*this, timeToDestroy);
}

void BoomerangEffect::onContactBegin(Collider& other) {
  if (SkillSide::isFriendly(object().tag, other.object().tag)) return;
  checkGoBack = true;
  startRoutine(turnHarmless());
}

Routine BoomerangEffect::turnHarmless() {
  co_await seconds(0.1f);
  // The side tag is lost here, which is why onStart keeps the side in checkEnemy for the later
  // catch.
  object().tag = tags::kUntagged;
  object().layer = layers::kInert;
  if (auto* coll = getComponent<Collider>()) coll->isTrigger = true;
}

void BoomerangEffect::onTriggerBegin(Collider& other) {
  const std::string& tag = other.object().tag;
  if (tag == (checkEnemy ? tags::kEnemy : tags::kPlayer)) scene().destroy(&object());
}

}  // namespace hb
