#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class SystemDamage;
class Local;
class LocalForPVP;
class LocalForSurvival;
class RigidBody;
class AI;
class CreateWeaponE;
class Audio;

/// An enemy fighter, on the root of its ragdoll. Here the health, the damage messages with
/// their health changes, the relay of the player's numbers, the hit reports and the kill report
/// sent exactly once, and the destruction after death. Knock-back, the power blast, the
/// arrival layers, the weapon drop and the body falling apart come with the enemy fighters.
class EnemyManager : public Component {
  HB_COMPONENT(EnemyManager)
 public:
  /// Player 2 of a two-player match.
  bool P2 = false;
  float HP = 100;
  float trueDamage = 10;
  float trueDamageSkill = 10;
  float trueReceiveDamage = 10;
  float trueReceiveDamageSkill = 10;
  float trueDamageBase = 0;
  /// Seconds from death to the destruction of the object.
  float timeTrueDeath = 4;
  bool trueDeath = false;
  /// This enemy is attacking (set and cleared by its weapon).
  bool CheckAttackFromEnemy = false;
  Ref<AI> ai;
  /// Found in the scene at start if not set; forgotten after the kill report.
  Ref<SystemDamage> systemDamage;
  float forceKB = 0;
  float forceKBReceive = 0;
  float forceKBBase = 0;
  Ref<Local> local;
  float IsSumHitHead = 0;
  float IsSumHit = 0;
  Ref<RigidBody> rb2d;
  Ref<LocalForPVP> localPVP;
  Ref<LocalForSurvival> localSur;
  Ref<CreateWeaponE> WeaponE;
  Ref<Audio> audioManager;
  std::string nameSoundPunch;
  float timeCDWeapon = 0;

  void Damage(float factor);
  void Damage2(float factor);
  void DamageBase(float factor);
  void DamageTrap(float factor);
  void sumHit();
  void sumHitHead();
  Routine wait();
  Routine waitGetDeath();

  void onStart() override;
  void onUpdate() override;

 private:
  void afterDamage();
  bool dying_ = false;
};

}  // namespace hb
