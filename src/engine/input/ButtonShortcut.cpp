#include "engine/input/ButtonShortcut.h"

#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"

namespace hb {

HB_REGISTER(ButtonShortcut)

void ButtonShortcut::describe(Describe<ButtonShortcut>& d) {
  d.field("key", &ButtonShortcut::key)
      .field("padButton", &ButtonShortcut::padButton)
      .field("player", &ButtonShortcut::player);
}

void ButtonShortcut::onUpdate() {
  InputSystem* in = InputSystem::of(scene());
  Button* b = button_.get();
  if (!b || b->destroyed()) {
    b = getComponent<Button>();
    button_ = b;
  }
  if (!in || !b) return;
  if (key != parsedKey_) {
    parsedKey_ = key;
    keyCode_ = key.empty() ? Key::Unknown : keyFromName(key);
  }
  if (padButton != parsedPad_) {
    parsedPad_ = padButton;
    padCode_ = padButton.empty() ? PadButton::Count : padButtonFromName(padButton);
  }
  bool hit = !key.empty() && in->keyPressed(keyCode_);
  if (!hit && !padButton.empty()) {
    PadButton pb = padCode_;
    if (player > 0) {
      hit = in->padPressed(player, pb);
    } else {
      for (int p = 1; p <= 8 && !hit; ++p) hit = in->padPressed(p, pb);
    }
  }
  if (hit) b->Press();
}

}  // namespace hb
