#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Button;
class PlayerManager;

/// One control panel of the battle screen (right- or left-handed layout), as the player
/// fighter and its weapon picker see it: the fighter binds its powers to the four power
/// buttons, the picker binds the weapon's skill and throw/pick buttons. The match's power
/// panel carries them and counts the uses; the fighters know it only by this.
class ControlPanel : public Component {
  HB_COMPONENT(ControlPanel)
 public:
  /// The weapon-skill button and the throw/pick-up button.
  Ref<Button> skill;
  Ref<Button> thowAndPick;
  Ref<Button> spell1;
  Ref<Button> spell2;
  Ref<Button> spell3;
  Ref<Button> spell4;
  /// The fighter whose powers these buttons fire; set by the fighter when it binds them.
  Ref<PlayerManager> player;

 protected:
  ControlPanel() = default;
};

}  // namespace hb
