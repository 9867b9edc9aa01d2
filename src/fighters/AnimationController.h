#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class RigidBody;
class Animator;
class HingeJoint;
class PlayerManager;
class SpriteRenderer;
class Audio;

/// The hit reaction of one body part of the player fighter. It judges what touched the part by
/// contact tag and sends the damage message to the fighter's manager:
///
///   contact                                     message          head doubles  sumHit(Head)
///   solid begin "weaponEnemy"                   "Damage"         yes           yes
///   solid begin "weaponBaseE" (!pointDontBase)  "DamageBase"     yes           yes
///   solid/trigger begin "skillE"                "DamageBySkill"  yes           yes
///   trigger begin "trap"                        "DamageTrap"     yes           no
///
/// A hit also sets the hurt state and frees the part's hinge. A part takes at most two hits in
/// a row: the next contact of any kind is ignored and arms a reset of the count 0.5 s later.
class AnimationController : public Component {
  HB_COMPONENT(AnimationController)
 public:
  /// Damage factor sent with the messages; every head hit doubles it for good.
  float receiveDamage = 1;
  bool hurt = false;
  /// While set the part's collider is off.
  bool testJet = false;
  /// Seconds spent in the jet state.
  float timeJet = 0;
  /// The part ignores bare-body hits.
  bool pointDontBase = false;
  /// How long the hurt state lasts, seconds.
  float TimeHingeBack = 1;
  Ref<RigidBody> rgb2;
  Ref<Animator> anim;
  Ref<HingeJoint> hinge;
  Ref<PlayerManager> playerManager;
  /// The part's sprite, faded on death.
  Ref<SpriteRenderer> body;
  /// Pull-toward point of the death fling; the death sequence clears it first, so a dying
  /// part is not flung.
  Ref<Object> destination;
  Ref<Object> cloneDestination;
  /// Hits taken since the rate limit was last reset.
  int LimitAttack = 0;
  Ref<Audio> audioManager;
  /// Played when an enemy's bare-body strike touches the part.
  std::string nameSound;

  /// Starts the death fade.
  void activelDis();
  /// Flings the part away from `cloneDestination`, only while `destination` is set.
  void ExploreBody();

  Routine waitHurt();
  Routine limitAttack();
  Routine actionDisappear();

  void onStart() override;
  void onUpdate() override;
  void onContactBegin(Collider& other) override;
  void onContactStay(Collider& other) override;
  void onContactEnd(Collider& other) override;
  void onTriggerBegin(Collider& other) override;

 private:
  /// Plays the bare-body sound when `tag` is an enemy's bare-body strike the part feels.
  void soundBase(std::string_view tag);
  /// The rate limit: true (and the reset armed) when this contact must be ignored.
  bool limited();
  void hit(std::string_view message, bool countsHit);
  void setLimits(bool on);
  /// The part's first collider, looked up again only once the one found is gone.
  Collider* ownCollider();
  Ref<Collider> ownCollider_;
};

}  // namespace hb
