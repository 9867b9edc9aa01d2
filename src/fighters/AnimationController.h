#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "fighters/HitReaction.h"

namespace hb {

class PlayerManager;
class Audio;

/// The hit reaction of one body part of the player fighter:
///
///   contact                                     message          head doubles  sumHit(Head)
///   solid begin "weaponEnemy"                   "Damage"         yes           yes
///   solid begin "weaponBaseE" (!pointDontBase)  "DamageBase"     yes           yes
///   solid/trigger begin "skillE"                "DamageBySkill"  yes           yes
///   trigger begin "trap"                        "DamageTrap"     yes           no
///
/// Besides what every part does (HitReaction), a player part sounds the enemy's bare-body
/// strikes, has a jet state that switches its collider off, stops the punch sound when the
/// enemy's weapon leaves it, and resets its hit count 0.5 s after an ignored contact.
class AnimationController : public HitReaction {
  HB_COMPONENT(AnimationController)
 public:
  AnimationController();

  /// While set the part's collider is off.
  bool testJet = false;
  /// Seconds spent in the jet state.
  float timeJet = 0;
  /// How long the hurt state lasts, seconds.
  float TimeHingeBack = 1;
  Ref<PlayerManager> playerManager;
  Ref<Audio> audioManager;
  /// Played when an enemy's bare-body strike touches the part.
  std::string nameSound;

  void onStart() override;
  void onUpdate() override;
  void onContactStay(Collider& other) override;
  void onContactEnd(Collider& other) override;

 protected:
  Object* fighter() const override;
  float fighterHealth() const override;
  float hurtSeconds() const override { return TimeHingeBack; }
  void skillHit(bool freesHinge) override;
  void bareBodyStrike() override;
  void weaponLeft() override;

 private:
  /// The part's first collider, looked up again only once the one found is gone.
  Collider* ownCollider();
  Ref<Collider> ownCollider_;
};

}  // namespace hb
