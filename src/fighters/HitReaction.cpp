/*
 * Turns contacts on one body part into damage messages, a hurt state and a loosened hinge. The
 * contact callbacks match the other object's tag, pass the rate limit and reach hit(), which
 * messages the fighter and raises hurt. onUpdate then sees hurt and starts the timer that lowers
 * it and restores the hinge limits. The death fade and the fling are separate paths, entered
 * through activelDis and ExploreBody.
 */
#include "fighters/HitReaction.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Animator.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "fighters/ContactTags.h"
#include "fighters/HitListener.h"

namespace hb {

HB_REGISTER(HitReaction)

void HitReaction::describe(Describe<HitReaction>& d) {
  d.field("receiveDamage", &HitReaction::receiveDamage)
      .field("hurt", &HitReaction::hurt)
      .field("pointDontBase", &HitReaction::pointDontBase)
      .field("anim", &HitReaction::anim)
      .field("hinge", &HitReaction::hinge)
      .field("body", &HitReaction::body)
      .field("rgb2", &HitReaction::rgb2)
      .field("destination", &HitReaction::destination)
      .field("cloneDestination", &HitReaction::cloneDestination)
      .field("LimitAttack", &HitReaction::LimitAttack);
  d.method("activelDis", &HitReaction::activelDis).method("ExploreBody", &HitReaction::ExploreBody);
  d.routine("waitHurt", &HitReaction::waitHurt)
      .routine("limitAttack", &HitReaction::limitAttack)
      .routine("actionDisappear", &HitReaction::actionDisappear);
}

void HitReaction::onStart() {
  // References already set are kept; a component the object lacks stays null, so each use checks
  // first.
  if (!rgb2) rgb2 = getComponent<RigidBody>();
  if (!anim) anim = getComponent<Animator>();
  if (!hinge) hinge = getComponent<HingeJoint>();
  if (!body) body = getComponent<SpriteRenderer>();
}

void HitReaction::onUpdate() {
  if (anim) anim->SetBool(std::string(animParams::kHurt), hurt);
  // Without oneHurtTimer a new timer starts on each frame that hurt is set, and the first to
  // expire ends the hurt.
  if (hurt && !(side_.oneHurtTimer && hurtTimerRunning_)) startRoutine(waitHurt());
  // The copy keeps the last target after destination is cleared, though ExploreBody needs both.
  if (destination) cloneDestination = destination;
}

bool HitReaction::limited() {
  // Counts 0 and 1 pass, so two hits land; the third contact finds 2, is ignored and arms the
  // reset.
  if (LimitAttack <= 1) return false;
  startRoutine(limitAttack());
  return true;
}

void HitReaction::onContactBegin(Collider& other) {
  const std::string& tag = other.object().tag;
  bool bareBody = tag == side_.bareBody && !pointDontBase;
  if (bareBody) bareBodyStrike();
  if (limited()) return;
  if (tag == side_.weapon) {
    hit(messages::kDamage, receiveDamage, true, true);
  } else if (bareBody) {
    bareBodyStrike();
    hit(messages::kDamageBase, receiveDamage, true, true);
  } else if (tag == side_.skill) {
    skillHit(true);
  }
}

void HitReaction::onTriggerBegin(Collider& other) {
  const std::string& tag = other.object().tag;
  if (tag == side_.bareBody && !pointDontBase) bareBodyStrike();
  if (limited()) return;
  if (tag == side_.skill)
    skillHit(true);
  else if (tag == tags::kTrap && feelsTraps())
    hit(messages::kDamageTrap, receiveDamage, false, true);
}

void HitReaction::hit(std::string_view message, float& factor, bool countsHit, bool freesHinge) {
  hurt = true;
  Object* target = fighter();
  // Read before the messages go out, so the listener gets the health lost across them, or 0 when
  // their handlers leave it unchanged.
  float before = fighterHealth();
  bool head = object().name == kHeadName;
  if (head) {
    // The reference writes back to the caller's field: from 1, the first head hit sends 2 and the
    // second sends 4.
    factor *= 2;
    if (countsHit && target) target->sendMessage(messages::kSumHitHead);
  }
  if (target) {
    target->sendMessage(message, factor);
    if (countsHit) target->sendMessage(messages::kSumHit);
  }
  if (HitListener* f = HitListener::current())
    f->Hit(object(), before - fighterHealth(), head, side_.playerSide);
  if (freesHinge) setLimits(false);
  // Counted even when there is no fighter to message.
  LimitAttack += 1;
}

void HitReaction::onContactEnd(Collider& other) {
  // Only the weapon leaving ends the hurt early; after other hits the timer ends it.
  if (other.object().tag != side_.weapon) return;
  hurt = false;
  setLimits(true);
  weaponLeft();
}

void HitReaction::setLimits(bool on) {
  if (hinge) hinge->setUseLimits(on);
}

Routine HitReaction::waitHurt() {
  // Lowered when the routine ends by any way, also when the scene drops it unresumed (the
  // object was deactivated or the routines stopped); the ref keeps a destroyed part out.
  struct Running {
    Ref<HitReaction> self;
    ~Running() {
      if (self) self->hurtTimerRunning_ = false;
    }
  } running{this};
  hurtTimerRunning_ = true;
  co_await seconds(hurtSeconds());
  hurt = false;
  setLimits(true);
}

Routine HitReaction::limitAttack() {
  co_await seconds(side_.limitReset);
  LimitAttack = 0;
}

void HitReaction::activelDis() {
  startRoutine(actionDisappear());
}

Routine HitReaction::actionDisappear() {
  co_await seconds(1);
  constexpr float kFade = 3;
  float elapsed = 0;
  while (elapsed < kFade) {
    // Alpha falls evenly over three seconds: at 1.5 seconds it is 0.5.
    if (body) body->color = Color{1, 1, 1, 1 - elapsed / kFade};
    co_await nextFrame();
    elapsed += time().delta();
  }
  // The loop exits without drawing its last step, so full transparency is set here.
  if (body) body->color = Color{1, 1, 1, 0};
}

void HitReaction::ExploreBody() {
  if (!destination || !cloneDestination) return;
  Vec2 u = (object().position() - cloneDestination->position()).normalized();
  Log::info("(" + std::to_string(u.x) + ", " + std::to_string(u.y) + ")");
  float dt = time().delta();
  // Speed depends on the frame time: a fling of 5 in a 0.02 second frame gives 10.
  if (rgb2) rgb2->setVelocity(-u * side_.fling * 100 * dt);
  flung(dt);
}

}  // namespace hb
