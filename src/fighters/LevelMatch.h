#pragma once
#include "frontend/LevelPlay.h"

namespace hb {

/// A level match, as the fighters in it and their weapons see it: its root is where the
/// fighters report kills and hits and where thrown weapons land, and the player's freeze
/// power stops its enemies. The match's level controller is one; the fighters know it only
/// by this.
class LevelMatch : public LevelPlay {
  HB_COMPONENT(LevelMatch)
 public:
  /// Freezes every enemy of the match (the player's freeze power).
  virtual void FreezeEnemy() = 0;
};

}  // namespace hb
