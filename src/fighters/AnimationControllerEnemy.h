#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class RigidBody;
class Animator;
class HingeJoint;
class EnemyManager;
class SpriteRenderer;

/// The hit reaction of one body part of an enemy fighter (and of player 2 in a two-player
/// match):
///
///   contact                                     message       factor              sumHit(Head)
///   solid begin "weapon"                        "Damage"      receiveDamage       yes
///   solid begin "weaponBaseP" (!pointDontBase)  "DamageBase"  receiveDamage       yes
///   solid/trigger begin "skillP"                "Damage2"     receiveDamageSkill  yes
///   trigger begin "trap", player 2 only         "DamageTrap"  receiveDamage       no
///   takeDamge() (a beam)                        "Damage2"     receiveDamageSkill  yes
///
/// A head hit doubles that factor for good. At most two hits in a row: the next contact is
/// ignored and arms a reset of the count 1 s later.
class AnimationControllerEnemy : public Component {
  HB_COMPONENT(AnimationControllerEnemy)
 public:
  /// Factor of weapon and bare-body hits.
  float receiveDamage = 1;
  /// Factor of skill hits.
  float receiveDamageSkill = 1;
  bool hurt = false;
  /// This part belongs to player 2 of a two-player match (traps hurt it).
  bool Player2 = false;
  /// The part ignores bare-body hits.
  bool pointDontBase = false;
  /// How long the hurt state lasts, seconds.
  float timeHingeBack = 1;
  Ref<Animator> anim;
  Ref<HingeJoint> hinge;
  Ref<EnemyManager> enemyManager;
  /// The part's sprite, faded on death.
  Ref<SpriteRenderer> body;
  Ref<RigidBody> rgb2;
  /// Pull-toward point of the death fling; the death sequence clears it first.
  Ref<Object> destination;
  Ref<Object> cloneDestination;
  /// Hits taken since the rate limit was last reset.
  int LimitAttack = 0;

  /// A skill hit by a beam (the laser effects call it); leaves the hinge as it is.
  void takeDamge();
  void activelDis();
  /// Flings the part away from `cloneDestination` and marks it "Untagged", only while
  /// `destination` is set.
  void ExploreBody();

  Routine waitHurt();
  Routine limitAttack();
  Routine actionDisappear();

  void onStart() override;
  void onUpdate() override;
  void onContactBegin(Collider& other) override;
  void onContactEnd(Collider& other) override;
  void onTriggerBegin(Collider& other) override;

 private:
  bool limited();
  void hit(std::string_view message, float& factor, bool countsHit, bool freesHinge);
  void setLimits(bool on);
  /// A waitHurt routine is alive: the hurt state is being timed already.
  bool hurtTimerRunning_ = false;
};

}  // namespace hb
