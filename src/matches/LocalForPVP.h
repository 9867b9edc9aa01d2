#pragma once
#include "engine/core/Ref.h"
#include "fighters/PvpMatch.h"

namespace hb {

/// The two-player match controller on an arena template. Here only the counters and verdict
/// flags the player fighter and the enemy fighter report into; the match itself (weapon
/// drops, combos, verdict) comes with the two-player match.
class LocalForPVP : public PvpMatch {
  HB_COMPONENT(LocalForPVP)
 public:
  /// Hits and head hits received by player 1 (scored by player 2), and the reverse.
  int sumHitsP1 = 0;
  int sumHitHeadsP1 = 0;
  int sumHitsP2 = 0;
  int sumHitHeadsP2 = 0;
  /// A death was reported and awaits its verdict.
  bool Player1Death = false;
  bool Player2Death = false;

  void sumHitP1();
  void sumHitHeadP1();
  void deathP1();
  void sumHitP2();
  void sumHitHeadP2();
  void deathP2();
};

}  // namespace hb
