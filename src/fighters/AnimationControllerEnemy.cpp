/*
 * Adapts the shared hit reaction to enemy parts by supplying the tags that hurt them, the
 * EnemyManager above them and their own skill factor. Skill touches and beams meet in skillHit,
 * which also counts them for the scene.
 */
#include "fighters/AnimationControllerEnemy.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "fighters/ContactTags.h"
#include "fighters/EnemyManager.h"
#include "fighters/SkillTally.h"

namespace hb {

HB_REGISTER(AnimationControllerEnemy)

void AnimationControllerEnemy::describe(Describe<AnimationControllerEnemy>& d) {
  d.base<HitReaction>()
      .field("receiveDamageSkill", &AnimationControllerEnemy::receiveDamageSkill)
      .field("Player2", &AnimationControllerEnemy::Player2)
      .field("timeHingeBack", &AnimationControllerEnemy::timeHingeBack)
      .field("enemyManager", &AnimationControllerEnemy::enemyManager);
  d.method("takeDamge", &AnimationControllerEnemy::takeDamge);
}

AnimationControllerEnemy::AnimationControllerEnemy()
    : HitReaction(Side{tags::kWeapon, tags::kWeaponBaseP, tags::kSkillP,
                       /*limitReset=*/1, /*fling=*/100, /*playerSide=*/false,
                       /*oneHurtTimer=*/true}) {}

void AnimationControllerEnemy::onStart() {
  HitReaction::onStart();
  enemyManager = object().getComponentInParent<EnemyManager>();
  // Copied once here; this class does not follow later changes of destination.
  cloneDestination = destination;
}

Object* AnimationControllerEnemy::fighter() const {
  return enemyManager ? &enemyManager->object() : nullptr;
}

// Gives 0 when there is no manager, the same as a fighter with no health left.
float AnimationControllerEnemy::fighterHealth() const {
  return enemyManager ? enemyManager->HP : 0;
}

void AnimationControllerEnemy::takeDamge() {
  // Set before the limit check, so an ignored beam still marks the part hurt but deals no damage
  // and is not counted.
  hurt = true;
  if (limited()) return;
  skillHit(false);
}

void AnimationControllerEnemy::skillHit(bool freesHinge) {
  hit(messages::kDamage2, receiveDamageSkill, true, freesHinge);
  // Damage2 comes only from the player side's skills (touch or beam).
  ++SkillTally::of(scene()).skillHits;
}

void AnimationControllerEnemy::flung(float dt) {
  object().tag = std::string(tags::kUntagged);
  // One random number serves both axes, so the push runs along a diagonal, up-right or down-left.
  // With r = 3.1 and dt = 0.02 each component is 3.1 x 50 x 0.02 = 3.1.
  float r = scene().random().range(-3.1f, 3.1f);
  if (rgb2) rgb2->addForce(Vec2{r, r} * 50 * dt);
}

}  // namespace hb
