#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Button;

/// Each player's skill and throw/pick buttons on the two-player battle screen: the weapon
/// pickers of player 1 and player 2 bind them. The match's battle screen carries them; the
/// weapons know that screen only by this.
class PvpWeaponButtons : public Component {
  HB_COMPONENT(PvpWeaponButtons)
 public:
  Ref<Button> P1Skill;
  Ref<Button> P1Thow;
  Ref<Button> P2Skill;
  Ref<Button> P2Thow;

 protected:
  PvpWeaponButtons() = default;
};

}  // namespace hb
