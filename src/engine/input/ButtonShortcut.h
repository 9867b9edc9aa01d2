#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Key.h"

namespace hb {

class Button;

/// Presses the Button on the same object from a key or a controller button, so that every
/// on-screen button also works from the keyboard and from each player's pad.
///   {"type": "ButtonShortcut", "key": "J", "padButton": "X", "player": 1}
class ButtonShortcut : public Component {
  HB_COMPONENT(ButtonShortcut)
 public:
  /// Key name ("J", "Space", "Kp1"...); empty for none.
  std::string key;
  /// Controller button name ("A", "X", "RightShoulder"...); empty for none.
  std::string padButton;
  /// Whose controller: 1 or 2 (0: any connected one).
  int player = 1;

  void onUpdate() override;

 private:
  // The names as last parsed: looked up again only when a name changes.
  std::string parsedKey_, parsedPad_;
  Key keyCode_ = Key::Unknown;
  PadButton padCode_ = PadButton::Count;
  // The Button pressed, looked up again only once the one found is gone.
  Ref<Button> button_;
};

}  // namespace hb
