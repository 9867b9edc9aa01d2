/*
 * Runs an enemy, or the second player's fighter, from its arrival to its destruction. Each frame
 * it copies the player's damage and push figures from the shared relay, and the damage messages
 * spend those copies. While it attacks, it writes its own figures to the same relay. Health at 0
 * or below is handled in two places: the message handlers take the ragdoll apart and time the
 * destruction, while the frame update disarms the fighter and starts the kill report, which then
 * clears the links to the match and the relay.
 */
#include "fighters/EnemyManager.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Slider.h"
#include "fighters/AI.h"
#include "fighters/AnimationControllerEnemy.h"
#include "fighters/CameraFraming.h"
#include "fighters/ContactTags.h"
#include "fighters/ControllerHPBar.h"
#include "fighters/DamageRelay.h"
#include "fighters/EnemyArmer.h"
#include "fighters/FighterBody.h"
#include "fighters/HeldWeapon.h"
#include "fighters/LevelMatch.h"
#include "fighters/PvpMatch.h"
#include "fighters/SurvivalMatch.h"
#include "frontend/Audio.h"
#include "progression/CotsumeController.h"
#include "progression/CotsumeControllerEnemy.h"

namespace hb {

HB_REGISTER(EnemyManager)

void EnemyManager::describe(Describe<EnemyManager>& d) {
  d.field("P2", &EnemyManager::P2)
      .field("Slider", &EnemyManager::Slider)
      .field("HP", &EnemyManager::HP)
      .field("trueDamage", &EnemyManager::trueDamage)
      .field("trueDamageSkill", &EnemyManager::trueDamageSkill)
      .field("trueReceiveDamage", &EnemyManager::trueReceiveDamage)
      .field("trueReceiveDamageSkill", &EnemyManager::trueReceiveDamageSkill)
      .field("trueDamageBase", &EnemyManager::trueDamageBase)
      .field("timeTrueDeath", &EnemyManager::timeTrueDeath)
      .field("trueDeath", &EnemyManager::trueDeath)
      .field("CheckAttackFromEnemy", &EnemyManager::CheckAttackFromEnemy)
      .field("weaponController", &EnemyManager::weaponController)
      .field("weaponBase", &EnemyManager::weaponBase)
      .field("ai", &EnemyManager::ai)
      .field("hinge", &EnemyManager::hinge)
      .field("anim", &EnemyManager::anim)
      .field("systemDamage", &EnemyManager::systemDamage)
      .field("forceKB", &EnemyManager::forceKB)
      .field("forceKBReceive", &EnemyManager::forceKBReceive)
      .field("forceKBBase", &EnemyManager::forceKBBase)
      .field("local", &EnemyManager::local)
      .field("IsSumHitHead", &EnemyManager::IsSumHitHead)
      .field("IsSumHit", &EnemyManager::IsSumHit)
      .field("rb2d", &EnemyManager::rb2d)
      .field("localPVP", &EnemyManager::localPVP)
      .field("localSur", &EnemyManager::localSur)
      .field("WeaponE", &EnemyManager::WeaponE)
      .field("body", &EnemyManager::body)
      .field("audioManager", &EnemyManager::audioManager)
      .field("nameSoundPunch", &EnemyManager::nameSoundPunch)
      .field("timeCDWeapon", &EnemyManager::timeCDWeapon);
  d.method("Damage", &EnemyManager::Damage)
      .method("Damage2", &EnemyManager::Damage2)
      .method("DamageBase", &EnemyManager::DamageBase)
      .method("DamageTrap", &EnemyManager::DamageTrap)
      .method("sumHit", &EnemyManager::sumHit)
      .method("sumHitHead", &EnemyManager::sumHitHead)
      .method("KnockBackMe", &EnemyManager::KnockBackMe)
      .method("ChangeLayer", &EnemyManager::ChangeLayer)
      .method("sendHideBody", &EnemyManager::sendHideBody);
  d.routine("wait", &EnemyManager::wait)
      .routine("waitGetDeath", &EnemyManager::waitGetDeath)
      .routine("waitTochangeNormal", &EnemyManager::waitTochangeNormal);
}

// ---- start-up ------------------------------------------------------------------------------

void EnemyManager::wear(const CotsumeController& costume) {
  HP = costume.HP;
}

void EnemyManager::wear(const CotsumeControllerEnemy& costume) {
  HP = costume.HP;
  // onUpdate hands the bar raw health, not a fraction, so the maximum has to match: with 150
  // health a maximum of 150 reads as full.
  if (Slider) Slider->maxValue = costume.HP;
}

void EnemyManager::onStart() {
  audioManager = Audio::instance;
  if (!audioManager) Log::info("No found any audio");
  // An enemy made from a template cannot name the battle scene's damage system there.
  if (!systemDamage) systemDamage = DamageRelay::current();
  // The camera frames the enemy from now until its kill is reported.
  if (CameraFraming* framer = CameraFraming::current()) framer->AddTarget(&object());

  rb2d = object().getComponent<RigidBody>();
  ai = object().getComponent<AI>();
  WeaponE = object().getComponent<EnemyArmer>();
  // Whichever match is found above the fighter gets its hit and kill reports; a link that stays
  // null is skipped there.
  local = object().getComponentInParent<LevelMatch>(false);
  localPVP = object().getComponentInParent<PvpMatch>(false);
  localSur = object().getComponentInParent<SurvivalMatch>(false);

  collectInRagdoll(object(), hinge);
  collectInRagdoll(object(), anim);
  collectInRagdoll(object(), weaponBase);
  collectInRagdoll(object(), body);
  weaponController = object().getComponentInChildren<HeldWeapon>(true);

  ChangeLayer();
}

void EnemyManager::ChangeLayer() {
  setBodyLayer(layers::kEnemyArriving);
  startRoutine(waitTochangeNormal());
}

Routine EnemyManager::waitTochangeNormal() {
  co_await seconds(1);
  setBodyLayer(layers::kEnemyBody);
}

// The body parts are the objects that carry a hit reaction; the root's sensor and the held
// weapon keep their own layers.
void EnemyManager::setBodyLayer(int layer) {
  // Looks the parts up afresh instead of using `body`, which is emptied at death, so the layer
  // change does not depend on that list.
  for (AnimationControllerEnemy* part :
       object().getComponentsInChildren<AnimationControllerEnemy>(true))
    part->object().layer = layer;
}

// ---- each frame ----------------------------------------------------------------------------

void EnemyManager::onUpdate() {
  if (Slider) Slider->setValue(HP);

  if (systemDamage) {
    trueReceiveDamageSkill = systemDamage->trueDamageSkillPlayer;
    trueReceiveDamage = systemDamage->trueDamagePlayer;
    trueDamageBase = systemDamage->damageBase;
    forceKBReceive = systemDamage->trueKnockBPlayer;
    forceKBBase = systemDamage->KnockBase;
    // With several enemies the one that attacked last in frame order sets what the player takes.
    if (CheckAttackFromEnemy) {
      systemDamage->trueDamageEnemy = trueDamage;
      systemDamage->trueDamageSkillEnemy = trueDamageSkill;
      systemDamage->trueKnockBEnemy = forceKB;
    }
  }

  // This holds again on each frame while health stays at or below 0, so the steps inside must bear
  // repeating.
  if (HP <= 0) {
    startRoutine(waitGetDeath());
    // The copies were refilled from the relay just above, so they are zeroed again on each pass.
    // Weapon, skill and bare-body hits then cost a dead enemy nothing more, and once waitGetDeath
    // drops the relay nothing refills them.
    trueDamageBase = trueReceiveDamage = trueReceiveDamageSkill = 0;
    trueDamage = trueDamageSkill = 0;
    if (ai) {
      // The weapon is dropped before the AI is switched off, and the link is cleared last so that
      // later frames skip this block.
      ai->DropWeapon();
      ai->setEnabled(false);
      ai = nullptr;
    }
    // The list holds all the fighter's colliders, so the tag picks out the bare-body strikers; the
    // other parts stay active while they fade.
    for (auto& c : weaponBase)
      if (c && c->object().tag == tags::kWeaponBaseE) c->object().setActive(false);
    if (Object* catalogue = WeaponE ? WeaponE->catalogueObject() : nullptr)
      if (auto* c = catalogue->getComponent<Collider>()) c->setEnabled(false);
  }

  KnockBackMe();

  if (P2 && systemDamage) systemDamage->timeP2 = timeCDWeapon;
}

void EnemyManager::KnockBackMe() {
  if (!systemDamage || !systemDamage->knockBack) return;
  // Points from the player to the enemy, so the push leads away from the player.
  Vec2 v = object().position() - systemDamage->local.xy();
  float length = v.length();
  char text[32];
  std::snprintf(text, sizeof text, "%g", length);
  Log::info(text);
  // Standing exactly on the player gives no direction to be pushed in.
  if (length == 0 || !rb2d) return;
  // Dividing by the length leaves only the direction, so the push is equally strong anywhere
  // within 10 units: 2 x 25 x 50 = 2500 times the frame time, or 50 units per second at 0.02 s.
  // Beyond 10 units the factor 0 sets the velocity to zero.
  float s = length > 10 ? 0.0f : 2.0f;
  rb2d->setVelocity(v / length * s * 25 * 50 * time().delta());
}

// ---- root knock-back -----------------------------------------------------------------------

void EnemyManager::onTriggerBegin(Collider& other) {
  const std::string& tag = other.object().tag;
  float push;
  // Tags of the enemy's own side match no branch and leave through the final return, so its own
  // weapon does not push it.
  if (tag == tags::kWeapon || tag == tags::kSkillP)
    push = forceKBReceive * 25;
  else if (tag == tags::kWeaponBaseP)
    push = forceKBBase * 27;
  else if (tag == tags::kTrap && localPVP)
    push = 4 * 25;
  else
    return;
  Vec2 d = (object().position() - other.object().position()).normalized();
  // Replaces the current velocity instead of adding to it. With forceKBReceive at 2 and a 0.02 s
  // frame, a weapon gives 2 x 25 x 100 x 0.02 = 100 units per second.
  if (rb2d) rb2d->setVelocity(d * push * 100 * time().delta());
}

// ---- damage messages -----------------------------------------------------------------------

void EnemyManager::Damage(float f) {
  // With 10 relayed damage and a part factor of 1.5, health goes from 100 to 85. There is no
  // clamp, so health can end below 0, which is why the death checks use <= 0.
  HP -= trueReceiveDamage * f;
  attackBar();
  if (HP <= 0) trueDeath = true;
  afterDamage();
}

void EnemyManager::Damage2(float f) {
  HP -= trueReceiveDamageSkill * f;
  attackBar();
  if (HP <= 0) trueDeath = true;
  afterDamage();
}

void EnemyManager::DamageBase(float f) {
  HP -= trueDamageBase * f;
  if (!nameSoundPunch.empty() && audioManager) audioManager->PlaySound(nameSoundPunch);
  attackBar();
  if (HP <= 0) trueDeath = true;
  afterDamage();
}

void EnemyManager::DamageTrap(float f) {
  // A trap costs a fixed 10 times the factor and ignores the relay, so a factor of 2 takes 20
  // health, even from an enemy whose copies were zeroed at death.
  HP -= 10 * f;
  attackBar();
  if (HP <= 0)
    startRoutine(waitGetDeath());
  else
    trueDeath = false;
  afterDamage();
}

void EnemyManager::attackBar() {
  // Only player 2 in a two-player match has its trailing segment restarted, and only while the
  // match link lasts, so hits after the kill report leave it alone.
  if (!P2 || !localPVP || !Slider) return;
  if (auto* bar = Slider->object().getComponent<ControllerHPBar>()) bar->attack();
}

void EnemyManager::afterDamage() {
  if (HP <= 0) deathSequence();
}

// ---- death ---------------------------------------------------------------------------------

// Runs on every damage message that finds the enemy dead; its repetitions change nothing.
void EnemyManager::deathSequence() {
  letLimbsGo(hinge, anim);
  sendHideBody();
  // Without this guard each further hit on the dead fighter would start another timed destruction.
  if (dying_) return;
  dying_ = true;  // the destruction is timed from the first death only
  // Started by name, so the text of kWaitRoutine must stay equal to the name registered in
  // describe().
  startRoutine(messages::kWaitRoutine);
}

void EnemyManager::sendHideBody() {
  // The weapon is reached through the armer, so an enemy without an armer, or one that was never
  // armed, skips this and only its body fades.
  if (HeldWeapon* armed = WeaponE ? WeaponE->armedWeapon() : nullptr) armed->makeInert();
  hideBody(body);
}

Routine EnemyManager::wait() {
  // The default of 4 s leaves ample time for the kill report, which waits only 0.001 s.
  co_await seconds(timeTrueDeath);
  scene().destroy(&object());
}

Routine EnemyManager::waitGetDeath() {
  co_await seconds(0.001f);
  // Each link is forgotten after its report, so a kill is reported once however many copies
  // of this routine run.
  if (local) {
    local->object().sendMessage(messages::kDeath);
    local = nullptr;
  }
  if (localPVP) {
    localPVP->object().sendMessage(messages::kDeathP2);
    localPVP = nullptr;
  }
  if (localSur) {
    localSur->object().sendMessage(messages::kDeath);
    localSur = nullptr;
  }
  // From here on onUpdate neither reads nor publishes figures, and KnockBackMe returns at once, so
  // a power blast no longer moves the body.
  systemDamage = nullptr;
  if (CameraFraming* framer = CameraFraming::current()) framer->RemoveTarget(&object());
}

// ---- hit reports ---------------------------------------------------------------------------

void EnemyManager::sumHitHead() {
  // The match links are cleared by the kill report, so hits on an enemy already reported dead are
  // no longer counted. A two-player match gets the message ending in P2, the others the plain one.
  if (local) {
    IsSumHitHead += 1;
    local->object().sendMessage(messages::kSumHitHead);
  }
  if (localPVP) localPVP->object().sendMessage(messages::kSumHitHeadP2);
  if (localSur) {
    IsSumHitHead += 1;
    localSur->object().sendMessage(messages::kSumHitHead);
  }
}

void EnemyManager::sumHit() {
  if (local) {
    IsSumHit += 1;
    local->object().sendMessage(messages::kSumHit);
  }
  if (localPVP) localPVP->object().sendMessage(messages::kSumHitP2);
  if (localSur) localSur->object().sendMessage(messages::kSumHit);
}

}  // namespace hb
