#pragma once
#include "frontend/SurvivalPlay.h"

namespace hb {

/// A survival match, as the fighters in it and their weapons see it: its root is where the
/// fighters report kills and hits and where thrown weapons land, and the player's freeze
/// power stops its enemies. The match's survival controller is one; the fighters know it
/// only by this.
class SurvivalMatch : public SurvivalPlay {
  HB_COMPONENT(SurvivalMatch)
 public:
  /// Freezes every enemy of the match (the player's freeze power).
  virtual void FreezeEnemy() = 0;
};

}  // namespace hb
