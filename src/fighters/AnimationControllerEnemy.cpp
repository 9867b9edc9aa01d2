#include "fighters/AnimationControllerEnemy.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Animator.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "fighters/ContactTags.h"
#include "fighters/EnemyManager.h"
#include "fighters/HitListener.h"
#include "fighters/SkillTally.h"

namespace hb {

HB_REGISTER(AnimationControllerEnemy)

void AnimationControllerEnemy::describe(Describe<AnimationControllerEnemy>& d) {
  d.field("receiveDamage", &AnimationControllerEnemy::receiveDamage)
      .field("receiveDamageSkill", &AnimationControllerEnemy::receiveDamageSkill)
      .field("hurt", &AnimationControllerEnemy::hurt)
      .field("Player2", &AnimationControllerEnemy::Player2)
      .field("pointDontBase", &AnimationControllerEnemy::pointDontBase)
      .field("timeHingeBack", &AnimationControllerEnemy::timeHingeBack)
      .field("anim", &AnimationControllerEnemy::anim)
      .field("hinge", &AnimationControllerEnemy::hinge)
      .field("enemyManager", &AnimationControllerEnemy::enemyManager)
      .field("body", &AnimationControllerEnemy::body)
      .field("rgb2", &AnimationControllerEnemy::rgb2)
      .field("destination", &AnimationControllerEnemy::destination)
      .field("cloneDestination", &AnimationControllerEnemy::cloneDestination)
      .field("LimitAttack", &AnimationControllerEnemy::LimitAttack);
  d.method("takeDamge", &AnimationControllerEnemy::takeDamge)
      .method("activelDis", &AnimationControllerEnemy::activelDis)
      .method("ExploreBody", &AnimationControllerEnemy::ExploreBody);
  d.routine("waitHurt", &AnimationControllerEnemy::waitHurt)
      .routine("limitAttack", &AnimationControllerEnemy::limitAttack)
      .routine("actionDisappear", &AnimationControllerEnemy::actionDisappear);
}

void AnimationControllerEnemy::onStart() {
  if (!rgb2) rgb2 = getComponent<RigidBody>();
  if (!anim) anim = getComponent<Animator>();
  if (!hinge) hinge = getComponent<HingeJoint>();
  if (!body) body = getComponent<SpriteRenderer>();
  enemyManager = object().getComponentInParent<EnemyManager>();
  cloneDestination = destination;
}

void AnimationControllerEnemy::onUpdate() {
  if (anim) anim->SetBool(std::string(animParams::kHurt), hurt);
  // One hurt timer at a time: the hurt state lasts timeHingeBack from the frame it began.
  if (hurt && !hurtTimerRunning_) startRoutine(waitHurt());
  if (destination) cloneDestination = destination;
}

bool AnimationControllerEnemy::limited() {
  if (LimitAttack <= 1) return false;
  startRoutine(limitAttack());
  return true;
}

void AnimationControllerEnemy::onContactBegin(Collider& other) {
  if (limited()) return;
  const std::string& tag = other.object().tag;
  if (tag == tags::kWeapon)
    hit(messages::kDamage, receiveDamage, true, true);
  else if (tag == tags::kWeaponBaseP && !pointDontBase)
    hit(messages::kDamageBase, receiveDamage, true, true);
  else if (tag == tags::kSkillP)
    hit(messages::kDamage2, receiveDamageSkill, true, true);
}

void AnimationControllerEnemy::onTriggerBegin(Collider& other) {
  if (limited()) return;
  const std::string& tag = other.object().tag;
  if (tag == tags::kSkillP)
    hit(messages::kDamage2, receiveDamageSkill, true, true);
  else if (tag == tags::kTrap && Player2)
    hit(messages::kDamageTrap, receiveDamage, false, true);
}

void AnimationControllerEnemy::takeDamge() {
  hurt = true;
  if (limited()) return;
  hit(messages::kDamage2, receiveDamageSkill, true, false);
}

void AnimationControllerEnemy::hit(std::string_view message, float& factor, bool countsHit,
                                   bool freesHinge) {
  hurt = true;
  float before = enemyManager ? enemyManager->HP : 0;
  bool head = object().name == kHeadName;
  if (head) {
    factor *= 2;
    if (countsHit && enemyManager) enemyManager->object().sendMessage(messages::kSumHitHead);
  }
  if (enemyManager) {
    enemyManager->object().sendMessage(message, factor);
    if (countsHit) enemyManager->object().sendMessage(messages::kSumHit);
  }
  if (HitListener* f = HitListener::current())
    f->Hit(object(), enemyManager ? before - enemyManager->HP : 0, head, false);
  if (freesHinge) setLimits(false);
  LimitAttack += 1;
  // Damage2 comes only from the player side's skills (touch or beam).
  if (message == messages::kDamage2) ++SkillTally::of(scene()).skillHits;
}

void AnimationControllerEnemy::onContactEnd(Collider& other) {
  if (other.object().tag == tags::kWeapon) {
    hurt = false;
    setLimits(true);
  }
}

void AnimationControllerEnemy::setLimits(bool on) {
  if (hinge) hinge->setUseLimits(on);
}

Routine AnimationControllerEnemy::waitHurt() {
  // Lowered when the routine ends by any way, also when the scene drops it unresumed (the
  // object was deactivated or the routines stopped); the ref keeps a destroyed part out.
  struct Running {
    Ref<AnimationControllerEnemy> self;
    ~Running() {
      if (self) self->hurtTimerRunning_ = false;
    }
  } running{this};
  hurtTimerRunning_ = true;
  co_await seconds(timeHingeBack);
  hurt = false;
  setLimits(true);
}

Routine AnimationControllerEnemy::limitAttack() {
  co_await seconds(1);
  LimitAttack = 0;
}

void AnimationControllerEnemy::activelDis() {
  startRoutine(actionDisappear());
}

Routine AnimationControllerEnemy::actionDisappear() {
  co_await seconds(1);
  constexpr float kFade = 3;
  float elapsed = 0;
  while (elapsed < kFade) {
    if (body) body->color = Color{1, 1, 1, 1 - elapsed / kFade};
    co_await nextFrame();
    elapsed += time().delta();
  }
  if (body) body->color = Color{1, 1, 1, 0};
}

void AnimationControllerEnemy::ExploreBody() {
  if (!destination || !cloneDestination) return;
  Vec2 u = (object().position() - cloneDestination->position()).normalized();
  Log::info("(" + std::to_string(u.x) + ", " + std::to_string(u.y) + ")");
  float dt = time().delta();
  if (rgb2) rgb2->setVelocity(-u * 100 * 100 * dt);
  object().tag = std::string(tags::kUntagged);
  float r = Random::range(-3.1f, 3.1f);
  if (rgb2) rgb2->addForce(Vec2{r, r} * 50 * dt);
}

}  // namespace hb
