#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "progression/CostumeWearer.h"

namespace hb {

class DamageRelay;
class LevelMatch;
class PvpMatch;
class SurvivalMatch;
class RigidBody;
class Collider;
class HingeJoint;
class Animator;
class Slider;
class AI;
class EnemyArmer;
class HeldWeapon;
class AnimationControllerEnemy;
class Audio;

/// An enemy fighter, on the root of its ragdoll (also player 2 of a two-player match, `P2`).
///
/// Health falls only in the four damage messages its body parts send, by the relayed damage
/// times the struck part's factor:
///
///   message           health change                    then, at HP <= 0
///   Damage(f)         - trueReceiveDamage x f          trueDeath, death sequence
///   Damage2(f)        - trueReceiveDamageSkill x f     trueDeath, death sequence
///   DamageBase(f)     - trueDamageBase x f (+ sound)   trueDeath, death sequence
///   DamageTrap(f)     - 10 x f                         waitGetDeath, death sequence
///                                                      (alive: trueDeath = false)
///
/// The root's trigger only pushes the enemy (by the other collider's tag):
///
///   "weapon", "skillP"   d x forceKBReceive x 25 x 100 x frame time
///   "weaponBaseP"        d x forceKBBase x 27 x 100 x frame time
///   "trap"               d x 4 x 25 x 100 x frame time, in a two-player match only
///
/// Lifecycle: arriving (body parts on layer 9 for 1 s) -> fighting (layer 11) -> dying (HP <= 0:
/// limbs let go and fade, weapon dropped or inert, AI off) -> dead (kill reported once, 0.001 s
/// later) -> destroyed `timeTrueDeath` seconds after the first death sequence.
class EnemyManager : public Component, public CostumeWearer {
  HB_COMPONENT(EnemyManager)
 public:
  /// Player 2 of a two-player match.
  bool P2 = false;
  /// Health bar; may be unset.
  Ref<::hb::Slider> Slider;
  float HP = 100;
  /// Damage of the held weapon (written by it).
  float trueDamage = 10;
  float trueDamageSkill = 10;
  /// The player's weapon and skill damage, copied from the damage system each frame.
  float trueReceiveDamage = 10;
  float trueReceiveDamageSkill = 10;
  /// Health one bare-body hit takes before the part's factor, copied from the damage system.
  float trueDamageBase = 0;
  /// Seconds from death to the destruction of the object.
  float timeTrueDeath = 4;
  bool trueDeath = false;
  /// This enemy is attacking (set and cleared by its weapon): only then it publishes its
  /// numbers to the player.
  bool CheckAttackFromEnemy = false;
  /// The weapon among the descendants at start.
  Ref<HeldWeapon> weaponController;
  /// Every collider of the fighter at start; the bare-body strikers among them are hidden at
  /// death.
  std::vector<Ref<Collider>> weaponBase;
  /// Forgotten at death.
  Ref<AI> ai;
  std::vector<Ref<HingeJoint>> hinge;
  std::vector<Ref<Animator>> anim;
  /// Found in the scene at start if not set; forgotten after the kill report.
  Ref<DamageRelay> systemDamage;
  /// Knock-back of the held weapon (written by it).
  float forceKB = 0;
  /// The player's weapon knock-back and the bare-body knock-back factor, from the damage
  /// system.
  float forceKBReceive = 0;
  float forceKBBase = 0;
  Ref<LevelMatch> local;
  /// Head hits and hits this enemy took (nothing reads them).
  float IsSumHitHead = 0;
  float IsSumHit = 0;
  Ref<RigidBody> rb2d;
  Ref<PvpMatch> localPVP;
  Ref<SurvivalMatch> localSur;
  Ref<EnemyArmer> WeaponE;
  /// The body parts' hit reactions; emptied as they are told to fade.
  std::vector<Ref<AnimationControllerEnemy>> body;
  Ref<Audio> audioManager;
  /// Sound of a bare-body hit taken.
  std::string nameSoundPunch;
  /// Skill cooldown of the held weapon, seconds (published for player 2's HUD).
  float timeCDWeapon = 0;

  void Damage(float factor);
  void Damage2(float factor);
  void DamageBase(float factor);
  void DamageTrap(float factor);
  void sumHit();
  void sumHitHead();
  /// The power blast: while the damage system's `knockBack` holds, an enemy within 10 units
  /// of the player is pushed straight away from it.
  void KnockBackMe();
  /// Every body part to layer 9, and back to layer 11 one second later.
  void ChangeLayer();
  /// The weapon turns inert and every body part starts to fade.
  void sendHideBody();

  /// Destroys the fighter `timeTrueDeath` seconds after it starts; started by name.
  Routine wait();
  /// The kill report, 0.001 s after it starts.
  Routine waitGetDeath();
  Routine waitTochangeNormal();

  /// An enemy wears the health its costume controller was given, not the costume's own; an
  /// enemy's costume sets the health bar's length to it too.
  void wear(const CotsumeController& costume) override;
  void wear(const CotsumeControllerEnemy& costume) override;

  void onStart() override;
  void onUpdate() override;
  void onTriggerBegin(Collider& other) override;

 private:
  void afterDamage();
  void deathSequence();
  void setBodyLayer(int layer);
  void attackBar();
  bool dying_ = false;
};

}  // namespace hb
