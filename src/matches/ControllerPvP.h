#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Button;

/// The two-player battle screen. Here only each player's skill and throw buttons, which the
/// weapon pickers of player 1 and player 2 bind; the cooldown faces and the result popup come
/// with the two-player match.
class ControllerPvP : public Component {
  HB_COMPONENT(ControllerPvP)
 public:
  Ref<Button> P1Skill;
  Ref<Button> P1Thow;
  Ref<Button> P2Skill;
  Ref<Button> P2Thow;
};

}  // namespace hb
