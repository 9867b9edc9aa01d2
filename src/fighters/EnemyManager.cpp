#include "fighters/EnemyManager.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "fighters/AI.h"
#include "fighters/ContactTags.h"
#include "frontend/Audio.h"
#include "matches/Local.h"
#include "matches/LocalForPVP.h"
#include "matches/LocalForSurvival.h"
#include "matches/SystemDamage.h"
#include "weapons/CreateWeaponE.h"

namespace hb {

HB_REGISTER(EnemyManager)

void EnemyManager::describe(Describe<EnemyManager>& d) {
  d.field("P2", &EnemyManager::P2)
      .field("HP", &EnemyManager::HP)
      .field("trueDamage", &EnemyManager::trueDamage)
      .field("trueDamageSkill", &EnemyManager::trueDamageSkill)
      .field("trueReceiveDamage", &EnemyManager::trueReceiveDamage)
      .field("trueReceiveDamageSkill", &EnemyManager::trueReceiveDamageSkill)
      .field("trueDamageBase", &EnemyManager::trueDamageBase)
      .field("timeTrueDeath", &EnemyManager::timeTrueDeath)
      .field("trueDeath", &EnemyManager::trueDeath)
      .field("CheckAttackFromEnemy", &EnemyManager::CheckAttackFromEnemy)
      .field("ai", &EnemyManager::ai)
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
      .field("audioManager", &EnemyManager::audioManager)
      .field("nameSoundPunch", &EnemyManager::nameSoundPunch)
      .field("timeCDWeapon", &EnemyManager::timeCDWeapon);
  d.method("Damage", &EnemyManager::Damage)
      .method("Damage2", &EnemyManager::Damage2)
      .method("DamageBase", &EnemyManager::DamageBase)
      .method("DamageTrap", &EnemyManager::DamageTrap)
      .method("sumHit", &EnemyManager::sumHit)
      .method("sumHitHead", &EnemyManager::sumHitHead);
  d.routine("wait", &EnemyManager::wait).routine("waitGetDeath", &EnemyManager::waitGetDeath);
}

void EnemyManager::onStart() {
  audioManager = Audio::instance;
  if (!audioManager) Log::info("No found any audio");
  if (!systemDamage) systemDamage = SystemDamage::instance;
  rb2d = object().getComponent<RigidBody>();
  ai = object().getComponent<AI>();
  WeaponE = object().getComponent<CreateWeaponE>();
  local = object().getComponentInParent<Local>(false);
  localPVP = object().getComponentInParent<LocalForPVP>(false);
  localSur = object().getComponentInParent<LocalForSurvival>(false);
}

void EnemyManager::onUpdate() {
  if (systemDamage) {
    trueReceiveDamageSkill = systemDamage->trueDamageSkillPlayer;
    trueReceiveDamage = systemDamage->trueDamagePlayer;
    trueDamageBase = systemDamage->damageBase;
    forceKBReceive = systemDamage->trueKnockBPlayer;
    forceKBBase = systemDamage->KnockBase;
    if (CheckAttackFromEnemy) {
      systemDamage->trueDamageEnemy = trueDamage;
      systemDamage->trueDamageSkillEnemy = trueDamageSkill;
      systemDamage->trueKnockBEnemy = forceKB;
    }
  }
  if (HP <= 0) {
    startRoutine(waitGetDeath());
    trueDamageBase = trueReceiveDamage = trueReceiveDamageSkill = 0;
    trueDamage = trueDamageSkill = 0;
    if (ai) {
      ai->setEnabled(false);
      ai = nullptr;
    }
  }
  if (P2 && systemDamage) systemDamage->timeP2 = timeCDWeapon;
}

void EnemyManager::Damage(float f) {
  HP -= trueReceiveDamage * f;
  if (HP <= 0) trueDeath = true;
  afterDamage();
}

void EnemyManager::Damage2(float f) {
  HP -= trueReceiveDamageSkill * f;
  if (HP <= 0) trueDeath = true;
  afterDamage();
}

void EnemyManager::DamageBase(float f) {
  HP -= trueDamageBase * f;
  if (!nameSoundPunch.empty() && audioManager) audioManager->PlaySound(nameSoundPunch);
  if (HP <= 0) trueDeath = true;
  afterDamage();
}

void EnemyManager::DamageTrap(float f) {
  HP -= 10 * f;
  if (HP <= 0)
    startRoutine(waitGetDeath());
  else
    trueDeath = false;
  afterDamage();
}

void EnemyManager::afterDamage() {
  if (HP > 0 || dying_) return;
  dying_ = true;  // the destruction is timed from the first death only
  startRoutine(messages::kWaitRoutine);
}

Routine EnemyManager::wait() {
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
  systemDamage = nullptr;
}

void EnemyManager::sumHitHead() {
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
