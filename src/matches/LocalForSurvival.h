#pragma once
#include "fighters/SurvivalMatch.h"

namespace hb {

/// The survival match controller on an arena template. Here only what the level match's
/// neighbours need now: the second-chance flag and the freeze power; spawning, statistics and
/// rewards come with the survival match.
class LocalForSurvival : public SurvivalMatch {
  HB_COMPONENT(LocalForSurvival)
 public:
  /// The player's second chance is used or declined.
  bool secondchange = false;

  /// The player's freeze power: every enemy below the match stops for 3 seconds.
  void FreezeEnemy() override;
  Routine ActivelMove();
};

}  // namespace hb
