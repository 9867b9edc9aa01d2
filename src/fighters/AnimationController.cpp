/*
 * Turns contacts on a player's body part into damage, sound and a short hurt state. Contacts are
 * sorted by tag, and accepted ones go through hit, which messages the PlayerManager above the
 * part, frees the hinge limits and raises LimitAttack. That count is the gate between the contact
 * handlers and hit, while hurt links hit to onUpdate, which drives the animator and the recovery
 * timer. Separate routines fade the part out and pull it toward a destination.
 */
#include "fighters/AnimationController.h"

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
#include "fighters/PlayerManager.h"
#include "frontend/Audio.h"

namespace hb {

HB_REGISTER(AnimationController)

void AnimationController::describe(Describe<AnimationController>& d) {
  d.field("receiveDamage", &AnimationController::receiveDamage)
      .field("hurt", &AnimationController::hurt)
      .field("testJet", &AnimationController::testJet)
      .field("timeJet", &AnimationController::timeJet)
      .field("pointDontBase", &AnimationController::pointDontBase)
      .field("TimeHingeBack", &AnimationController::TimeHingeBack)
      .field("rgb2", &AnimationController::rgb2)
      .field("anim", &AnimationController::anim)
      .field("hinge", &AnimationController::hinge)
      .field("playerManager", &AnimationController::playerManager)
      .field("body", &AnimationController::body)
      .field("destination", &AnimationController::destination)
      .field("cloneDestination", &AnimationController::cloneDestination)
      .field("LimitAttack", &AnimationController::LimitAttack)
      .field("audioManager", &AnimationController::audioManager)
      .field("nameSound", &AnimationController::nameSound);
  d.method("activelDis", &AnimationController::activelDis)
      .method("ExploreBody", &AnimationController::ExploreBody);
  d.routine("waitHurt", &AnimationController::waitHurt)
      .routine("limitAttack", &AnimationController::limitAttack)
      .routine("actionDisappear", &AnimationController::actionDisappear);
}

void AnimationController::onStart() {
  if (!rgb2) rgb2 = getComponent<RigidBody>();
  if (!anim) anim = getComponent<Animator>();
  if (!hinge) hinge = getComponent<HingeJoint>();
  if (!body) body = getComponent<SpriteRenderer>();
  // Looked up afresh at start, as is audioManager, whatever the data holds; the references above
  // keep a value already set.
  playerManager = object().getComponentInParent<PlayerManager>();
  audioManager = Audio::instance;
}

void AnimationController::onUpdate() {
  if (anim) anim->SetBool(std::string(animParams::kHurt), hurt);
  // Runs in each frame that finds hurt set, until a waitHurt finishes and clears it.
  if (hurt) startRoutine(waitHurt());

  if (Collider* c = ownCollider()) {
    if (testJet) {
      timeJet += time().delta();
      c->setEnabled(false);
    } else {
      c->setEnabled(true);
      timeJet = 0;
    }
  }

  // Remembers the last destination that was set, even after destination itself becomes empty.
  if (destination) cloneDestination = destination;
}

Collider* AnimationController::ownCollider() {
  Collider* c = ownCollider_.get();
  if (!c || c->destroyed()) {
    c = getComponent<Collider>();
    ownCollider_ = c;
  }
  return c;
}

void AnimationController::soundBase(std::string_view tag) {
  if (tag == tags::kWeaponBaseE && !pointDontBase && audioManager && !nameSound.empty())
    audioManager->PlaySound(nameSound);
}

// Two hits pass, raising LimitAttack from 0 to 2; the next contact is ignored and starts the 0.5 s
// reset. A single hit starts no reset, so its count stays at 1 until another hit arrives.
bool AnimationController::limited() {
  if (LimitAttack <= 1) return false;
  startRoutine(limitAttack());
  return true;
}

void AnimationController::onContactBegin(Collider& other) {
  const std::string& tag = other.object().tag;
  // Comes before the limit check, so a bare-body strike sounds even when its damage is ignored.
  soundBase(tag);
  if (limited()) return;
  if (tag == tags::kWeaponEnemy) {
    hit(messages::kDamage, true);
  } else if (tag == tags::kWeaponBaseE && !pointDontBase) {
    // The accepted bare-body hit sounds a second time.
    soundBase(tag);
    hit(messages::kDamageBase, true);
  } else if (tag == tags::kSkillE) {
    hit(messages::kDamageBySkill, true);
  }
}

void AnimationController::onTriggerBegin(Collider& other) {
  const std::string& tag = other.object().tag;
  soundBase(tag);
  if (limited()) return;
  if (tag == tags::kSkillE)
    hit(messages::kDamageBySkill, true);
  else if (tag == tags::kTrap)
    hit(messages::kDamageTrap, false);
}

void AnimationController::hit(std::string_view message, bool countsHit) {
  hurt = true;
  // Read before the damage message so that the listener can be given the health actually lost, as
  // the difference afterwards. Without a manager both values are 0.
  float before = playerManager ? playerManager->HP : 0;
  bool head = object().name == kHeadName;
  if (head) {
    // The doubled factor stays in the field: starting from 1, successive head hits send 2, 4 and
    // 8.
    receiveDamage *= 2;
    if (countsHit && playerManager) playerManager->object().sendMessage(messages::kSumHitHead);
  }
  if (playerManager) {
    playerManager->object().sendMessage(message, receiveDamage);
    if (countsHit) playerManager->object().sendMessage(messages::kSumHit);
  }
  if (HitListener* f = HitListener::current())
    f->Hit(object(), playerManager ? before - playerManager->HP : 0, head, true);
  // The joint swings freely until waitHurt ends or the enemy's weapon leaves the part.
  setLimits(false);
  LimitAttack += 1;
}

void AnimationController::onContactStay(Collider& other) {
  const std::string& tag = other.object().tag;
  // The window is half open: 2.5 s counts, 3.5 s does not. The first update without testJet sets
  // timeJet back to 0, so the flag can be set again here only before that update runs.
  if (timeJet >= 2.5f && timeJet < 3.5f &&
      (tag == tags::kWeapon || tag == tags::kSky || tag == tags::kGround || tag == tags::kEnemy ||
       tag == tags::kWeaponEnemy))
    testJet = true;
}

void AnimationController::onContactEnd(Collider& other) {
  // The end of a contact with anything clears the jet state, but only the enemy's weapon leaving
  // ends the hurt early.
  testJet = false;
  if (other.object().tag == tags::kWeaponEnemy) {
    hurt = false;
    setLimits(true);
    if (playerManager) playerManager->object().sendMessage(messages::kOffAudio);
  }
}

void AnimationController::setLimits(bool on) {
  if (hinge) hinge->setUseLimits(on);
}

Routine AnimationController::waitHurt() {
  co_await seconds(TimeHingeBack);
  hurt = false;
  setLimits(true);
}

Routine AnimationController::limitAttack() {
  co_await seconds(0.5f);
  LimitAttack = 0;
}

void AnimationController::activelDis() {
  startRoutine(actionDisappear());
}

// Waits 1 s, then lowers alpha evenly over 3 s: 1.5 s into the fade it is 0.5. The loop stops
// before drawing alpha 0, so the last line sets it. The sprite is checked again after each wait
// because it may be gone by then.
Routine AnimationController::actionDisappear() {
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

void AnimationController::ExploreBody() {
  if (!destination || !cloneDestination) return;
  Vec2 u = (object().position() - cloneDestination->position()).normalized();
  Log::info("(" + std::to_string(u.x) + ", " + std::to_string(u.y) + ")");
  // The direction u points away from the destination, so the minus sign pulls the part toward it.
  // With a 0.02 s delta the speed is 10 x 100 x 0.02 = 20 units/s, replacing the current velocity.
  if (rgb2) rgb2->setVelocity(-u * 10 * 100 * time().delta());
}

}  // namespace hb
