#pragma once
#include "engine/core/Component.h"

namespace hb {

/// A running survival match as the pause menu sees it: the menu ends it when the player leaves
/// for the home screen or the level grid. The match's survival controller is the one; the menu
/// knows it only by this.
class SurvivalPlay : public Component {
  HB_COMPONENT(SurvivalPlay)

 protected:
  SurvivalPlay() = default;
};

}  // namespace hb
