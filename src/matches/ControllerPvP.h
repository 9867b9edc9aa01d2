#pragma once
#include "weapons/PvpWeaponButtons.h"

namespace hb {

/// The two-player battle screen. Here only each player's skill and throw buttons, which the
/// weapon pickers of player 1 and player 2 bind; the cooldown faces and the result popup come
/// with the two-player match.
class ControllerPvP : public PvpWeaponButtons {
  HB_COMPONENT(ControllerPvP)
};

}  // namespace hb
