#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class RigidBody;
class Animator;
class HingeJoint;
class SpriteRenderer;

/// The hit reaction of one body part, as the player's parts (AnimationController) and the
/// enemies' parts (AnimationControllerEnemy) share it. A part judges what touched it by the
/// other side's contact tags and sends the damage message to its fighter's manager:
///
///   contact                                          message
///   solid begin with the other side's weapon         "Damage"
///   solid begin with its bare body (!pointDontBase)  "DamageBase"
///   solid/trigger begin with its skill               the side's skill message
///   trigger begin "trap", where the side feels it    "DamageTrap" (no sumHit, no sumHitHead)
///
/// A hit sets the hurt state (timed by the side's hinge-back time) and frees the part's hinge;
/// a head hit doubles the factor for good and reports "sumHitHead". A part takes at most two
/// hits in a row: the next contact of any kind is ignored and arms a reset of the count after
/// the side's reset time. Data names one of the two sides, never this.
class HitReaction : public Component {
  HB_COMPONENT(HitReaction)
 public:
  /// Damage factor of weapon, bare-body and trap hits; every head hit doubles it for good.
  float receiveDamage = 1;
  bool hurt = false;
  /// The part ignores bare-body hits.
  bool pointDontBase = false;
  Ref<Animator> anim;
  Ref<HingeJoint> hinge;
  /// The part's sprite, faded on death.
  Ref<SpriteRenderer> body;
  Ref<RigidBody> rgb2;
  /// Pull-toward point of the death fling; the death sequence clears it first, so a dying
  /// part is not flung.
  Ref<Object> destination;
  Ref<Object> cloneDestination;
  /// Hits taken since the rate limit was last reset.
  int LimitAttack = 0;

  /// Starts the death fade.
  void activelDis();
  /// Flings the part away from `cloneDestination` at the side's strength, only while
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

 protected:
  /// What tells the sides apart besides the hooks below.
  struct Side {
    /// The other side's weapon, bare-body striker and skill tags.
    std::string_view weapon, bareBody, skill;
    /// Seconds after which an ignored contact resets the hit count.
    float limitReset;
    /// Strength of the death fling.
    float fling;
    /// The part belongs to the player side (for the hit feedback).
    bool playerSide;
    /// One hurt timer at a time: the hurt state lasts the hinge-back time from the frame it
    /// began, and no timer left from an earlier hurt cuts a later one short.
    bool oneHurtTimer;
  };
  explicit HitReaction(const Side& side) : side_(side) {}

  /// The fighter's manager object (the messages' target) and its health; none before start.
  virtual Object* fighter() const = 0;
  virtual float fighterHealth() const = 0;
  /// How long the hurt state lasts, seconds.
  virtual float hurtSeconds() const = 0;
  /// A skill hit (touch, or a beam that leaves the hinge as it is).
  virtual void skillHit(bool freesHinge) = 0;
  /// Whether traps hurt this part.
  virtual bool feelsTraps() const { return true; }
  /// The other side's bare body touched the part (it does not ignore them): once before the
  /// rate limit is looked at, and once more when the solid touch is taken as a hit.
  virtual void bareBodyStrike() {}
  /// The other side's weapon stopped touching the part (the hurt has just ended).
  virtual void weaponLeft() {}
  /// After the fling's velocity was set, `dt` the frame time.
  virtual void flung(float dt) { (void)dt; }

  /// The rate limit: true (and the reset armed) when this contact must be ignored.
  bool limited();
  void hit(std::string_view message, float& factor, bool countsHit, bool freesHinge);
  void setLimits(bool on);

 private:
  Side side_;
  /// A waitHurt routine is alive: the hurt state is being timed already.
  bool hurtTimerRunning_ = false;
};

}  // namespace hb
