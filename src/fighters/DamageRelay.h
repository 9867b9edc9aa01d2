#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "frontend/MatchVerdict.h"

namespace hb {

/// The numbers the fighters relay to each other through the battle scene's damage system:
/// each side writes what its attacks cost now and reads what the other side's cost, the
/// player writes where it stands (for the power blast's push) and its death. The match's
/// damage system is the one relay of a scene; the fighters know it only by this.
class DamageRelay : public MatchVerdict {
  HB_COMPONENT(DamageRelay)
 public:
  /// Seconds from the player's death to the defeat flag.
  float timeDelayLose = 1;
  /// Health one bare-body or trap hit takes, before factors.
  float damageBase = 5;
  /// Knock-back factor of bare-body hits.
  float KnockBase = 1;
  /// The player fighter's root position, written by the player every frame.
  Vec3 local;
  float trueDamagePlayer = 0;
  float trueDamageSkillPlayer = 0;
  float trueKnockBPlayer = 0;
  /// The player's death is confirmed: the match's defeat flag.
  bool trueDeath = false;
  /// The player's power blast is pushing enemies away (for 0.1 s).
  bool knockBack = false;
  /// Numbers of the enemy attacking now (the last one in frame order wins).
  float trueDamageEnemy = 0;
  float trueDamageSkillEnemy = 0;
  float trueKnockBEnemy = 0;
  /// Skill cooldown lengths of the two players' held weapons, seconds (for the HUDs).
  float timeP1 = 0;
  float timeP2 = 0;

  /// The relay registered first, or null when there is none (or it was destroyed): what a
  /// fighter made from a template uses when the template cannot name the scene's relay.
  static DamageRelay* current() { return current_.get(); }

 protected:
  DamageRelay() = default;
  /// The first relay of a scene says so when it is made.
  static void registerFirst(DamageRelay* relay) { current_ = relay; }

 private:
  static inline Ref<DamageRelay> current_;
};

}  // namespace hb
