#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "fighters/CameraShake.h"
#include "progression/CostumeWearer.h"

namespace hb {

class SettingControllerUI;
class Slider;
class HingeJoint;
class Animator;
class ControlPanel;
class DamageRelay;
class WeaponHolder;
class RigidBody;
class AnimationController;
class Quest;
class ParticleEffect;
class PvpMatch;
class Audio;
class Collider;

/// The player fighter, on the root of its ragdoll: health, the damage taken from the enemy
/// side, knock-back, the four powers, health bars, camera shake and vibration on hits, and the
/// death sequence (the ragdoll falls apart, fades, reports the death and is destroyed).
///
/// Health falls in one place only, the root's trigger handler. The body parts' damage messages
/// give the feedback and start the death sequence; they never change health.
///
/// Heal amount at start-up: on creation the fighter sets its own default, `spellHP` = 20 % of
/// `HP`. The costume (CotsumeController, before the first frame) runs after that and, when a
/// costume is worn, wins with 30 % of the costume's health. Doing the fighter's part on
/// creation makes the order hold whatever order the two components have on the object.
class PlayerManager : public Component, public CostumeWearer {
  HB_COMPONENT(PlayerManager)
 public:
  Ref<SettingControllerUI> setting;
  /// Copy of the vibration setting, taken every frame.
  bool Activevibration = false;
  /// Health bar of the single-player HUD.
  Ref<Slider> slider;
  /// Player 1's health bar of the two-player HUD.
  Ref<Slider> sliderPVP;
  float HP = 100;
  /// Weapon damage of the held weapon (written by it).
  float trueDamage = 10;
  /// Skill damage of the held weapon (written by it).
  float trueDamageSkill = 0;
  /// Health one enemy weapon touch takes (copied from the damage system).
  float trueReceiveDamage = 10;
  /// Health one enemy skill touch takes.
  float trueReceiveDamageSkill = 10;
  /// Health one bare-body or trap touch takes.
  float trueReceiveDamageBase = 0;
  /// Seconds from death to the destruction of the fighter's object.
  float timeTrueDeath = 4;
  /// Knock-back of the held weapon (written by it).
  float forceKB = 0;
  /// Knock-back factor taken from enemy weapons and skills.
  float forceKBReceive = 0;
  /// Knock-back factor taken from bare-body hits.
  float forceKBBase = 0;
  /// Death confirmed (set the damage system's lose delay after health reached 0).
  bool trueDeath = false;
  std::vector<Ref<HingeJoint>> hinge;
  std::vector<Ref<Animator>> anim;
  /// Power-button panels of the right-handed and left-handed layouts.
  Ref<ControlPanel> setJoy;
  Ref<ControlPanel> setJoy2;
  Ref<DamageRelay> systemDamage;
  /// May be unset: no shake then.
  Ref<CameraShake> shake;
  Ref<WeaponHolder> pick;
  /// Maximum health (the costume sets it).
  float maxHP = 100;
  /// Health one heal restores.
  float spellHP = 0;
  bool protect = false;
  /// Protect time left, seconds.
  float timeProtect = 30;
  /// Full protect duration, copied from timeProtect at start.
  float beforeTimeProtect = 0;
  Ref<RigidBody> rb2d;
  std::vector<Ref<AnimationController>> body;
  /// Counts powers used.
  Quest* quest = nullptr;
  Ref<ParticleEffect> heal;
  Ref<ParticleEffect> protectSpell;
  Ref<ParticleEffect> FreezeSpell;
  Ref<ParticleEffect> PowSpell;
  Ref<PvpMatch> localPVP;
  Ref<Audio> audioManager;
  /// Sound of a body-part hit.
  std::string nameSoundPunch;
  /// Sound of a root hit.
  std::string nameSoundPunch2;
  std::string nameSoundHeal;
  std::string nameSoundProtect;
  std::string nameSoundFrezze;
  std::string nameSoundPower;
  /// The root's last position while alive; a dead root is held there while its limbs fall.
  Vec3 newLocal;
  /// Skill cooldown length of the held weapon, seconds (written by it).
  float timeCDWeapon = 0;

  // Fighter messages from the body parts; the argument (the part's factor) is not used.
  void Damage(float factor);
  void DamageBase(float factor);
  void DamageBySkill(float factor);
  void DamageTrap(float factor);
  void sumHit();
  void sumHitHead();
  void offAudio();

  // The four powers, bound to the buttons spell1..spell4 of both power panels.
  void HealSpell();
  void Protect();
  void Freeze();
  void Block();

  /// Makes every body part disappear.
  void sendHideBody();
  Routine waitToDeath();
  /// The death sequence: the body falls apart, the defeat follows after the losing delay.
  void die();
  Routine wait();

  /// A root trigger touch by an object with contact tag `tag` standing at `from`: health and
  /// knock-back by the root-hit table. Called from the root's trigger callback.
  void rootHit(std::string_view tag, Vec2 from);

  void onCreate() override;
  /// The costume's health becomes this fighter's health, its maximum and both bars' length;
  /// the heal power gives 30 % of it.
  void wear(const CotsumeController& costume) override;
  using CostumeWearer::wear;

  void onStart() override;
  void onUpdate() override;
  void onTriggerBegin(Collider& other) override;

 private:
  enum class Feedback { Punch, Skill, Base, Trap };
  void damageMessage(Feedback kind);
  void play(const std::string& sound);
  void bindPowers(ControlPanel* panel);

  /// Seconds a fighter with no health waits for a body part's damage message before its death
  /// starts anyway.
  static constexpr float kPinnedDeathSeconds = 3;
  float pinnedFor_ = 0;
  /// A root hit took the last health.
  bool pinnedByRoot_ = false;
  bool dying_ = false;
};

}  // namespace hb
