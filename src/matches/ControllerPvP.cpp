/*
 * Registers the class and exposes four button fields inherited from its base; the class adds no
 * fields or behaviour of its own.
 */
#include "matches/ControllerPvP.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace hb {

HB_REGISTER(ControllerPvP)

void ControllerPvP::describe(Describe<ControllerPvP>& d) {
  d.base<PvpWeaponButtons>()
      .field("P1Skill", &ControllerPvP::P1Skill)
      .field("P1Thow", &ControllerPvP::P1Thow)
      .field("P2Skill", &ControllerPvP::P2Skill)
      .field("P2Thow", &ControllerPvP::P2Thow);
}

}  // namespace hb
