#pragma once
#include "engine/core/Component.h"

namespace hb {

/// A running two-player match as the pause menu sees it: the menu ends it when the player leaves
/// for the home screen or the level grid. The match's two-player controller is the one; the menu
/// knows it only by this.
class PvpPlay : public Component {
  HB_COMPONENT(PvpPlay)

 protected:
  PvpPlay() = default;
};

}  // namespace hb
