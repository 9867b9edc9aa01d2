#pragma once
#include "engine/core/Component.h"

namespace hb {

/// The single-player battle HUD as the pause menu sees it: the menu serves the HUD's revival
/// offer, and when the offer is declined or its video not watched it stops the countdown and
/// shows the defeat face. The match's battle HUD is the one; the menu knows it only by this.
class BattleHud : public Component {
  HB_COMPONENT(BattleHud)
 public:
  /// Revival countdown, seconds.
  float time = 5;

  /// Defeat face at once, without the slide-in.
  virtual void GameOver3() = 0;
  virtual void activelChangeTest() = 0;
};

}  // namespace hb
