#include "fighters/AnimationController.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "fighters/ContactTags.h"
#include "fighters/PlayerManager.h"
#include "frontend/Audio.h"

namespace hb {

HB_REGISTER(AnimationController)

void AnimationController::describe(Describe<AnimationController>& d) {
  d.base<HitReaction>()
      .field("testJet", &AnimationController::testJet)
      .field("timeJet", &AnimationController::timeJet)
      .field("TimeHingeBack", &AnimationController::TimeHingeBack)
      .field("playerManager", &AnimationController::playerManager)
      .field("audioManager", &AnimationController::audioManager)
      .field("nameSound", &AnimationController::nameSound);
}

AnimationController::AnimationController()
    : HitReaction(Side{tags::kWeaponEnemy, tags::kWeaponBaseE, tags::kSkillE,
                       /*limitReset=*/0.5f, /*fling=*/10, /*playerSide=*/true,
                       /*oneHurtTimer=*/false}) {}

void AnimationController::onStart() {
  HitReaction::onStart();
  playerManager = object().getComponentInParent<PlayerManager>();
  audioManager = Audio::instance;
}

void AnimationController::onUpdate() {
  HitReaction::onUpdate();
  if (Collider* c = ownCollider()) {
    if (testJet) {
      timeJet += time().delta();
      c->setEnabled(false);
    } else {
      c->setEnabled(true);
      timeJet = 0;
    }
  }
}

Collider* AnimationController::ownCollider() {
  Collider* c = ownCollider_.get();
  if (!c || c->destroyed()) {
    c = getComponent<Collider>();
    ownCollider_ = c;
  }
  return c;
}

Object* AnimationController::fighter() const {
  return playerManager ? &playerManager->object() : nullptr;
}

float AnimationController::fighterHealth() const {
  return playerManager ? playerManager->HP : 0;
}

void AnimationController::skillHit(bool freesHinge) {
  hit(messages::kDamageBySkill, receiveDamage, true, freesHinge);
}

void AnimationController::bareBodyStrike() {
  if (audioManager && !nameSound.empty()) audioManager->PlaySound(nameSound);
}

void AnimationController::onContactStay(Collider& other) {
  const std::string& tag = other.object().tag;
  if (timeJet >= 2.5f && timeJet < 3.5f &&
      (tag == tags::kWeapon || tag == tags::kSky || tag == tags::kGround || tag == tags::kEnemy ||
       tag == tags::kWeaponEnemy))
    testJet = true;
}

void AnimationController::onContactEnd(Collider& other) {
  testJet = false;
  HitReaction::onContactEnd(other);
}

void AnimationController::weaponLeft() {
  if (playerManager) playerManager->object().sendMessage(messages::kOffAudio);
}

}  // namespace hb
