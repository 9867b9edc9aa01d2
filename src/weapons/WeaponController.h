// A weapon template (data/templates/Weapon_<id>.json) sets on its WeaponController only these
// fields: weapon (the record's id), skill (a skill template, may be empty), FirePoint (a child
// node, required), skillOther, otherEffect, timeActivelEffect, impactEffect, laze, activelScale,
// scaleNumber, timeScale, checkMagnum, VFXOnGround, weapon2, audioName and audioColl. The
// picker sets rightHands; everything else is run-time state filled in at arming. The template's
// root carries a RigidBody and its colliders; the armers tag and layer it for the holder's side.
#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "fighters/HeldWeapon.h"

namespace hb {

class Weapon;
class Laze;
class CloneWeaponController;
class Collider;
class RigidBody;
class AnimationController;
class AnimationControllerEnemy;
class PlayerManager;
class EnemyManager;
class Audio;
class Scene;

/// Every weapon object runs this, held, lying loose or falling after a throw. What makes a
/// sword differ from a gun is data: the template (skill, beam, growth, vanishing, sounds) and
/// the `Weapon` record (damage, skill damage, knock-back, shots before the cooldown, cooldown).
///
/// The weapon never takes health itself: each frame it finds its side from the tags of its
/// ancestors and publishes its numbers to the holder's manager, which relays them through the
/// damage system; the struck side decides what a touch costs.
///
///   state                     tag            layer  colliders                      body
///   held by the player side   "weapon"       8      solid                          removed
///   held by the enemy side    "weaponEnemy"  10     triggers for 1 s, then solid   removed
///   held by a dead enemy      "ground"       0      as before                      none
///   thrown, falling           "unweapon"     15     solid                          dynamic
///   lying as a pickup         "unweapon"     12     triggers                       removed
///
/// Contacts, by the other collider's tag:
///   solid begin  "player" (enemy holder)       holder's CheckAttackFromEnemy = true
///                "weaponEnemy" / "weapon"      blades clash: the holding limb's factor -> 0
///                "ground", "sky"               checkGround
///                the other side's fighter      checkInTarget, audioColl
///   solid stay   ground/sky, own "unweapon"    lands: +1 on x, layer 12, triggers, glow
///                ground/sky while held         ground timer; at 0 the colliders turn triggers
///   solid end    any (enemy holder)            CheckAttackFromEnemy = false
///   trigger end  ground/sky while held         timer back to 1, colliders solid
class WeaponController : public HeldWeapon {
  HB_COMPONENT(WeaponController)
 public:
  /// Knock-back force (record's forceKnockback), published to the holder.
  float forceKB = 0;
  /// Contact damage (record's damage); armers write it too.
  float DamageWeapon = 0;
  /// Skill damage (record's skillDamage); armers write it too.
  float DamageSkill = 0;
  /// Held by the player side.
  bool checkPlayer = false;
  /// Held by a fighter of either side.
  bool checkUse = false;
  /// The record's id; pickers read it to know which weapon a pickup is.
  std::string id;
  /// Skill firings allowed before the cooldown (record's timesToCD).
  int numberFireAccept = 0;
  /// The weapon's record (template).
  Weapon* weapon = nullptr;
  /// Template launched by each firing; may be empty.
  Ref<Object> skill;
  /// Where skills are launched and thrown copies appear.
  Ref<Object> FirePoint;
  /// The weapon has the built-in beam (impactEffect + laze).
  bool skillOther = false;
  /// Child visual shown for timeActivelEffect seconds after each firing; may be empty.
  Ref<Object> otherEffect;
  /// Seconds.
  float timeActivelEffect = 0.5f;
  /// What the beam spawns where it hits; given the firing side's skill tag.
  Ref<Object> impactEffect;
  Ref<::hb::Laze> laze;
  /// Local scale captured at arming.
  Vec3 scaleNormal;
  /// The weapon grows when it fires.
  bool activelScale = false;
  /// Uniform local scale while grown.
  float scaleNumber = 3;
  /// Seconds grown, and seconds hidden for a vanishing weapon.
  float timeScale = 1;
  /// The weapon vanishes (sprites off, colliders triggers) for timeScale seconds per firing.
  bool checkMagnum = false;
  /// Glow shown while the weapon lies as a pickup.
  Ref<Object> VFXOnGround;
  /// Second-hand copy of a two-handed weapon (set by the picker); destroyed with a throw.
  Ref<CloneWeaponController> rightHands;
  /// Optional second part that follows the weapon's side tag.
  Ref<Object> weapon2;
  /// Colliders on the weapon's own object (collected at arming).
  std::vector<Ref<Collider>> allCol;
  /// The weapon's own node and every ancestor, nearest first (collected at arming).
  std::vector<Ref<Object>> trans;
  /// The limbs holding the weapon, nearest at or above it, if any.
  Ref<AnimationController> animP;
  Ref<AnimationControllerEnemy> animE;
  /// The fighters holding it, if any.
  Ref<PlayerManager> playerManager;
  Ref<EnemyManager> enemyManager;
  /// The weapon's own body while it has one.
  Ref<RigidBody> rigi;
  /// Skill firings since the last cooldown began.
  int test = 0;
  /// Cooldown left, seconds.
  float timeToFire = 0;
  bool acceptToFire = false;
  /// Seconds of ground contact left before a held weapon's colliders turn into triggers.
  float TIME_GROUND = 1;
  /// Touches "ground" or "sky".
  bool checkGround = false;
  /// Touches a fighter of the opposing side.
  bool checkInTarget = false;
  /// Set by the holder's death: the weapon becomes inert scenery.
  bool enableWeapon = false;
  Ref<Audio> audioManager;
  /// Played on each skill firing; may be empty.
  std::string audioName;
  /// Played when the weapon strikes an opposing fighter; may be empty.
  std::string audioColl;
  /// Held by the player fighter (set at arming).
  bool checkP1 = false;
  /// Held by player 2 of a two-player match (set at arming).
  bool checkP2 = false;

  /// The skill template of a record's family, "Skill_<skillFamily>", or null when the scene
  /// has none (or the record has no skill).
  static Object* skillTemplateFor(const Scene& scene, const Weapon& record);

  /// Fires the skill if it is ready.
  void Skill() override;
  /// Throws the weapon: a free copy falls from the fire point, the held object goes.
  void Throw() override;
  /// Sets enableWeapon.
  void makeInert() override { enableWeapon = true; }
  /// Grows the weapon to scaleNumber and back after timeScale seconds.
  void ScaleWeapon();
  /// Owner detection by the tags of the weapon's node and its ancestors.
  void checkWeaponTarget();
  /// Publishes damage, skill damage and knock-back to the holder.
  void sendtrueDamage();

  Routine waitLowerAttack();
  Routine waitHideEffect();
  Routine waitScaleBack();
  Routine waitMagnumBack();

  void onStart() override;
  void onUpdate() override;
  void onDisable() override;
  void onContactBegin(Collider& other) override;
  void onContactStay(Collider& other) override;
  void onContactEnd(Collider& other) override;
  void onTriggerEnd(Collider& other) override;

 private:
  std::string_view sideSkillTag() const;
  void raiseAttackBriefly();
  void countFiring(int allowance);
  void showOtherEffect();
  void play(const std::string& sound);
  void setAllTriggers(bool trigger);
  void setSprites(bool on);
  void land();
  bool touchesTarget(std::string_view other) const;
  // Scaled times at which the colliders of an enemy-held weapon are forced solid: one entry
  // per held frame, one second after it (a queue instead of one routine per frame).
  std::deque<double> solidAt_;
  bool landed_ = false;
};

}  // namespace hb
