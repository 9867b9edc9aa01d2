#include "weapons/WeaponController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "fighters/AnimationController.h"
#include "fighters/AnimationControllerEnemy.h"
#include "fighters/ContactTags.h"
#include "fighters/EnemyManager.h"
#include "fighters/LevelMatch.h"
#include "fighters/PlayerManager.h"
#include "fighters/PvpMatch.h"
#include "fighters/SkillTally.h"
#include "fighters/SurvivalMatch.h"
#include "frontend/Audio.h"
#include "progression/Weapon.h"
#include "weapons/CloneWeaponController.h"
#include "weapons/Laze.h"

namespace hb {

HB_REGISTER(WeaponController)

void WeaponController::describe(Describe<WeaponController>& d) {
  d.base<HeldWeapon>()
      .field("forceKB", &WeaponController::forceKB)
      .field("DamageWeapon", &WeaponController::DamageWeapon)
      .field("DamageSkill", &WeaponController::DamageSkill)
      .field("checkPlayer", &WeaponController::checkPlayer)
      .field("checkUse", &WeaponController::checkUse)
      .field("id", &WeaponController::id)
      .field("numberFireAccept", &WeaponController::numberFireAccept)
      .field("weapon", &WeaponController::weapon)
      .field("skill", &WeaponController::skill)
      .field("FirePoint", &WeaponController::FirePoint)
      .field("skillOther", &WeaponController::skillOther)
      .field("otherEffect", &WeaponController::otherEffect)
      .field("timeActivelEffect", &WeaponController::timeActivelEffect)
      .field("impactEffect", &WeaponController::impactEffect)
      .field("laze", &WeaponController::laze)
      .field("scaleNormal", &WeaponController::scaleNormal)
      .field("activelScale", &WeaponController::activelScale)
      .field("scaleNumber", &WeaponController::scaleNumber)
      .field("timeScale", &WeaponController::timeScale)
      .field("checkMagnum", &WeaponController::checkMagnum)
      .field("VFXOnGround", &WeaponController::VFXOnGround)
      .field("rightHands", &WeaponController::rightHands)
      .field("weapon2", &WeaponController::weapon2)
      .field("allCol", &WeaponController::allCol)
      .field("trans", &WeaponController::trans)
      .field("animP", &WeaponController::animP)
      .field("animE", &WeaponController::animE)
      .field("playerManager", &WeaponController::playerManager)
      .field("enemyManager", &WeaponController::enemyManager)
      .field("rigi", &WeaponController::rigi)
      .field("test", &WeaponController::test)
      .field("timeToFire", &WeaponController::timeToFire)
      .field("acceptToFire", &WeaponController::acceptToFire)
      .field("TIME_GROUND", &WeaponController::TIME_GROUND)
      .field("checkGround", &WeaponController::checkGround)
      .field("checkInTarget", &WeaponController::checkInTarget)
      .field("enableWeapon", &WeaponController::enableWeapon)
      .field("audioManager", &WeaponController::audioManager)
      .field("audioName", &WeaponController::audioName)
      .field("audioColl", &WeaponController::audioColl)
      .field("checkP1", &WeaponController::checkP1)
      .field("checkP2", &WeaponController::checkP2);
  d.method("Skill", &WeaponController::Skill)
      .method("Throw", &WeaponController::Throw)
      .method("ScaleWeapon", &WeaponController::ScaleWeapon)
      .method("checkWeaponTarget", &WeaponController::checkWeaponTarget)
      .method("sendtrueDamage", &WeaponController::sendtrueDamage);
  d.routine("waitLowerAttack", &WeaponController::waitLowerAttack)
      .routine("waitHideEffect", &WeaponController::waitHideEffect)
      .routine("waitScaleBack", &WeaponController::waitScaleBack)
      .routine("waitMagnumBack", &WeaponController::waitMagnumBack);
}

namespace {
bool isFloor(std::string_view tag) {
  return tag == tags::kGround || tag == tags::kSky;
}
}  // namespace

// ---- arming --------------------------------------------------------------------------------

void WeaponController::onStart() {
  audioManager = Audio::instance;
  if (!audioManager) Log::error("No found Audio Manager");

  // Fixed for the weapon's life: a held weapon never changes hands, it is thrown as a copy.
  allCol.clear();
  for (Collider* c : object().getComponents<Collider>()) allCol.emplace_back(c);
  rigi = object().getComponent<RigidBody>();
  trans.clear();
  for (Object* o = &object(); o; o = o->parent()) trans.emplace_back(o);
  animP = object().getComponentInParent<AnimationController>();
  animE = object().getComponentInParent<AnimationControllerEnemy>();
  playerManager = object().getComponentInParent<PlayerManager>();
  enemyManager = object().getComponentInParent<EnemyManager>();

  if (weapon) {
    id = weapon->id;
    DamageWeapon = weapon->damage;
    DamageSkill = weapon->skillDamage;
    forceKB = weapon->forceKnockback;
    numberFireAccept = weapon->timesToCD;
    // A template that names no skill of its own fires its family's: "Skill_<skillFamily>".
    if (!skill && !weapon->skillFamily.empty()) skill = skillTemplateFor(scene(), *weapon);
  }
  enableWeapon = false;

  scaleNormal = object().localScale();
  if (auto* sprite = object().getComponent<SpriteRenderer>()) sprite->setEnabled(true);
  if (!allCol.empty() && allCol.front()) allCol.front()->setEnabled(true);
  if (VFXOnGround) VFXOnGround->setActive(false);

  float cooldown = weapon ? weapon->countDownTime : 0;
  checkP1 = static_cast<bool>(playerManager);
  if (checkP1) playerManager->timeCDWeapon = cooldown;
  checkP2 = enemyManager && enemyManager->P2;
  if (checkP2) enemyManager->timeCDWeapon = cooldown;
}

// ---- each frame ----------------------------------------------------------------------------

void WeaponController::onUpdate() {
  checkWeaponTarget();
  sendtrueDamage();

  // A held weapon moves only with the limb it hangs on: its colliders join the limb's body.
  if (checkUse && rigi) {
    scene().destroy(rigi.get());
    rigi = nullptr;
  }

  timeToFire -= time().delta();
  if (timeToFire <= 0) acceptToFire = true;

  if (!playerManager && !enemyManager) {
    if (otherEffect) otherEffect->setActive(false);
    if (impactEffect) impactEffect->setActive(false);
  }

  double now = time().time();
  bool due = false;
  while (!solidAt_.empty() && solidAt_.front() <= now) {
    solidAt_.pop_front();
    due = true;
  }
  if (due) setAllTriggers(false);
  if (checkUse && !checkPlayer) solidAt_.push_back(now + 1.0);
}

void WeaponController::onDisable() {
  // Like the routines of a deactivated object, pending solid switches are dropped.
  solidAt_.clear();
}

void WeaponController::checkWeaponTarget() {
  for (const Ref<Object>& node : trans) {
    if (!node) continue;
    if (node->tag == tags::kPlayer) {
      if (rigi) scene().destroy(rigi.get());
      rigi = nullptr;
      checkPlayer = true;
      object().tag = tags::kWeapon;
      object().layer = layers::kPlayerWeapon;
      checkUse = true;
      if (weapon2) {
        weapon2->tag = tags::kWeapon;
        weapon2->layer = layers::kPlayerWeapon;
      }
    } else if (node->tag == tags::kEnemy) {
      if (rigi) scene().destroy(rigi.get());
      rigi = nullptr;
      checkPlayer = false;
      object().tag = tags::kWeaponEnemy;
      object().layer = layers::kEnemyWeapon;
      checkUse = true;
      if (weapon2) weapon2->tag = tags::kWeaponEnemy;
    } else {
      continue;
    }
    // The weapon of a dead enemy lies as scenery and hurts nobody.
    if (enableWeapon) {
      object().tag = tags::kGround;
      object().layer = layers::kInert;
    }
    if (VFXOnGround) VFXOnGround->setActive(false);
    return;
  }
}

void WeaponController::sendtrueDamage() {
  if (playerManager) {
    playerManager->trueDamage = DamageWeapon;
    playerManager->trueDamageSkill = DamageSkill;
    playerManager->forceKB = forceKB;
  }
  if (enemyManager) {
    enemyManager->trueDamage = DamageWeapon;
    enemyManager->trueDamageSkill = DamageSkill;
    enemyManager->forceKB = forceKB;
  }
}

// ---- contacts ------------------------------------------------------------------------------

bool WeaponController::touchesTarget(std::string_view other) const {
  const std::string& own = object().tag;
  return (own == tags::kWeaponEnemy && other == tags::kPlayer) ||
         (own == tags::kWeapon && other == tags::kEnemy);
}

void WeaponController::onContactBegin(Collider& other) {
  const std::string& tag = other.object().tag;
  if (tag == tags::kPlayer && enemyManager) enemyManager->CheckAttackFromEnemy = true;
  // Blades that clash: the holding limb stops passing damage for the rest of the fight.
  if (tag == tags::kWeaponEnemy && playerManager && animP) {
    animP->receiveDamage = 0;
    animP->hurt = false;
    animP->anim = nullptr;
  }
  if (tag == tags::kWeapon && enemyManager && animE) {
    animE->receiveDamage = 0;
    animE->hurt = false;
    animE->anim = nullptr;
  }
  if (isFloor(tag)) checkGround = true;
  if (touchesTarget(tag)) {
    checkInTarget = true;
    play(audioColl);
  }
}

void WeaponController::onContactStay(Collider& other) {
  const std::string& tag = other.object().tag;
  if (object().tag == tags::kUnweapon && isFloor(tag)) land();
  // A held weapon resting on the floor (or ceiling) for a second in all stops propping its
  // fighter up. Separate touches add up; only leaving the floor as a trigger restores it.
  if (tag == tags::kGround || (tag == tags::kSky && checkUse)) {
    checkGround = true;
    TIME_GROUND -= time().delta();
    if (TIME_GROUND <= 0) setAllTriggers(true);
  }
}

void WeaponController::onContactEnd(Collider& other) {
  const std::string& tag = other.object().tag;
  if (enemyManager) enemyManager->CheckAttackFromEnemy = false;
  if (isFloor(tag)) checkGround = false;
  if (touchesTarget(tag)) checkInTarget = false;
}

void WeaponController::onTriggerEnd(Collider& other) {
  // Held only: a pickup lying on the floor must stay a trigger when its contacts are rebuilt.
  if (!checkUse || !isFloor(other.object().tag)) return;
  checkGround = false;
  TIME_GROUND = 1;
  setAllTriggers(false);
}

void WeaponController::land() {
  if (landed_) return;  // two floor contacts in one step land it once
  landed_ = true;
  if (auto* sprite = object().getComponent<SpriteRenderer>()) sprite->setEnabled(true);
  object().setPosition(object().position() + Vec2{1, 0});
  object().layer = layers::kPickup;
  setAllTriggers(true);
  if (VFXOnGround) VFXOnGround->setActive(true);
  if (rigi) {
    // Still there until the end of the frame: keep it from sinking through the floor as a
    // trigger meanwhile.
    rigi->setVelocity({0, 0});
    rigi->setAngularVelocity(0);
    rigi->setBodyType(RigidBody::BodyType::Kinematic);
    scene().destroy(rigi.get());
    rigi = nullptr;
  }
}

// ---- skill ---------------------------------------------------------------------------------

std::string_view WeaponController::sideSkillTag() const {
  return checkPlayer ? tags::kSkillP : tags::kSkillE;
}

void WeaponController::raiseAttackBriefly() {
  if (enemyManager) enemyManager->CheckAttackFromEnemy = true;
  startRoutine(waitLowerAttack());
}

Routine WeaponController::waitLowerAttack() {
  co_await seconds(0.1f);
  if (enemyManager) enemyManager->CheckAttackFromEnemy = false;
}

void WeaponController::countFiring(int allowance) {
  test += 1;
  if (test >= allowance) {
    acceptToFire = false;
    test = 0;
    timeToFire = weapon ? weapon->countDownTime : 0;
  }
}

void WeaponController::showOtherEffect() {
  if (!otherEffect) return;
  otherEffect->setActive(true);
  startRoutine(waitHideEffect());
}

Routine WeaponController::waitHideEffect() {
  co_await seconds(timeActivelEffect);
  if (otherEffect) otherEffect->setActive(false);
}

Object* WeaponController::skillTemplateFor(const Scene& scene, const Weapon& record) {
  if (record.skillFamily.empty()) return nullptr;
  return scene.findTemplate("Skill_" + record.skillFamily);
}

void WeaponController::Skill() {
  if (!FirePoint) return;

  if (skill && acceptToFire) {
    // Every skill object reads the tag it was launched with to know whom it may hurt.
    skill->tag = sideSkillTag();
    if (!checkPlayer) raiseAttackBriefly();
    // The skill is normally a template, kept inactive: its copy is launched live.
    scene().instantiate(*skill, FirePoint->position(), FirePoint->rotation())->setActive(true);
    if (checkPlayer) ++SkillTally::of(scene()).skillShots;
    countFiring(numberFireAccept);
    showOtherEffect();
    if (activelScale) ScaleWeapon();
    if (checkMagnum) {
      setSprites(false);
      setAllTriggers(true);
      startRoutine(waitMagnumBack());
    }
    play(audioName);
  }

  // Read again: a template firing that started the cooldown suppresses the beam.
  if (skillOther && acceptToFire) {
    if (impactEffect) impactEffect->tag = sideSkillTag();
    if (!checkPlayer) raiseAttackBriefly();
    if (laze) laze->activeLaze(impactEffect.get());
    // A beam flash is a skill shot of the player's too.
    if (checkPlayer) ++SkillTally::of(scene()).skillShots;
    countFiring(weapon ? weapon->timesToCD : 0);
    if (activelScale) ScaleWeapon();
    showOtherEffect();
    play(audioName);
  }
}

Routine WeaponController::waitMagnumBack() {
  co_await seconds(timeScale);
  setSprites(true);
  setAllTriggers(false);
}

void WeaponController::ScaleWeapon() {
  object().setLocalScale({scaleNumber, scaleNumber, scaleNumber});
  startRoutine(waitScaleBack());
}

Routine WeaponController::waitScaleBack() {
  co_await seconds(timeScale);
  object().setLocalScale(scaleNormal);
}

// ---- throw ---------------------------------------------------------------------------------

void WeaponController::Throw() {
  if (checkGround || checkInTarget) {
    Log::info("Yot can't because ground");
    return;
  }
  if (playerManager) playerManager->timeCDWeapon = 0;
  if (enemyManager) enemyManager->timeCDWeapon = 0;

  Object* parent = nullptr;
  if (auto* m = object().getComponentInParent<LevelMatch>())
    parent = &m->object();
  else if (auto* p = object().getComponentInParent<PvpMatch>())
    parent = &p->object();
  else if (auto* s = object().getComponentInParent<SurvivalMatch>())
    parent = &s->object();

  Object* point = FirePoint ? FirePoint.get() : &object();
  Object* copy =
      scene().instantiate(object(), Placement::at(point->position(), point->rotation(), parent));
  copy->tag = tags::kUnweapon;
  copy->layer = layers::kThrown;
  // A weapon grown by its skill is thrown at its normal size.
  copy->setLocalScale(scaleNormal);
  if (auto* wc = copy->getComponent<WeaponController>()) wc->checkUse = false;
  // No velocity: the copy falls from the fire point under gravity. It falls solid, whatever
  // state the held colliders were in, or it would drop through the floor and never land.
  RigidBody* body = copy->getComponent<RigidBody>();
  if (!body) body = copy->addComponent<RigidBody>();
  body->setBodyType(RigidBody::BodyType::Dynamic);
  for (Collider* c : copy->getComponents<Collider>()) c->isTrigger = false;
  // The copy starts inside the thrower's hand: it falls through the thrower's own body instead
  // of knocking the limbs about, and the thrower's reach still sees it on the way down, so a
  // second press takes it back.
  Object* thrower = playerManager  ? &playerManager->object()
                    : enemyManager ? &enemyManager->object()
                                   : nullptr;
  if (PhysicsWorld* world = PhysicsWorld::of(scene()); world && thrower)
    for (Collider* mine : copy->getComponentsInChildren<Collider>(true))
      for (Collider* part : thrower->getComponentsInChildren<Collider>(true))
        if (!part->isTrigger) world->ignoreCollision(*mine, *part);

  if (rightHands) scene().destroy(&rightHands->object());
  scene().destroy(&object());
}

// ---- helpers -------------------------------------------------------------------------------

void WeaponController::play(const std::string& sound) {
  if (!sound.empty() && audioManager) audioManager->PlaySound(sound);
}

void WeaponController::setAllTriggers(bool trigger) {
  for (const Ref<Collider>& c : allCol)
    if (c) c->isTrigger = trigger;
}

void WeaponController::setSprites(bool on) {
  for (SpriteRenderer* s : object().getComponentsInChildren<SpriteRenderer>(true))
    s->setEnabled(on);
}

}  // namespace hb
