#pragma once
#include "fighters/HingeLimitKeeper.h"

namespace hb {

/// An enemy limb's hinge limits, re-applied every frame (also player 2's limbs).
class HingeEnemyControl : public HingeLimitKeeper {
  HB_COMPONENT(HingeEnemyControl)
};

}  // namespace hb
