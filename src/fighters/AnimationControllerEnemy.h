#pragma once
#include "engine/core/Ref.h"
#include "fighters/HitReaction.h"

namespace hb {

class EnemyManager;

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
/// Besides what every part does (HitReaction), an enemy part keeps a factor of its own for
/// skill hits, is flung harder (and untagged) by its death fling, times its hurt with one
/// timer and resets its hit count 1 s after an ignored contact.
class AnimationControllerEnemy : public HitReaction {
  HB_COMPONENT(AnimationControllerEnemy)
 public:
  AnimationControllerEnemy();

  /// Factor of skill hits.
  float receiveDamageSkill = 1;
  /// This part belongs to player 2 of a two-player match (traps hurt it).
  bool Player2 = false;
  /// How long the hurt state lasts, seconds.
  float timeHingeBack = 1;
  Ref<EnemyManager> enemyManager;

  /// A skill hit by a beam (the laser effects call it); leaves the hinge as it is.
  void takeDamge();

  void onStart() override;

 protected:
  Object* fighter() const override;
  float fighterHealth() const override;
  float hurtSeconds() const override { return timeHingeBack; }
  void skillHit(bool freesHinge) override;
  bool feelsTraps() const override { return Player2; }
  /// Marks the part "Untagged" and adds a random push to the fling.
  void flung(float dt) override;
};

}  // namespace hb
