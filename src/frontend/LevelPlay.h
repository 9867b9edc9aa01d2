#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace hb {

/// A running level match as the pause menu sees it: the menu ends it, restarts its wave,
/// revives its player and moves on to the level after it. The match's level controller is the
/// one; the menu knows it only by this.
class LevelPlay : public Component {
  HB_COMPONENT(LevelPlay)
 public:
  /// Starts the current wave again.
  virtual void restartWave() = 0;
  /// Brings the player of the current wave back.
  virtual void revivePlayer() = 0;
  /// When the level after this one is open: calls `leaving`, ends this match and starts that
  /// level; otherwise does nothing. Returns whether it was open.
  virtual bool playNextLevel(const std::function<void()>& leaving) = 0;
};

}  // namespace hb
