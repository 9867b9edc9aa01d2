/*
 * Turns a key or controller button press into a Press() on the Button beside it. Each update finds
 * that Button, parses the key and pad names again if they changed, then asks the scene's
 * InputSystem whether either went down this frame.
 */
#include "engine/input/ButtonShortcut.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"

namespace hb {

HB_REGISTER(ButtonShortcut)

void ButtonShortcut::describe(Describe<ButtonShortcut>& d) {
  d.field("key", &ButtonShortcut::key, checkKeyName)
      .field("padButton", &ButtonShortcut::padButton, checkPadButtonName)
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
  // Data files are checked when they load; a name set from code is reported once here.
  if (key != parsedKey_) {
    // Stored before the lookup, so an unknown name is logged once and not every frame.
    parsedKey_ = key;
    keyCode_ = key.empty() ? Key::Unknown : keyFromName(key);
    if (!key.empty() && keyCode_ == Key::Unknown)
      Log::error(object().path() + ": ButtonShortcut: unknown key name '" + key + "'");
  }
  if (padButton != parsedPad_) {
    parsedPad_ = padButton;
    padCode_ = padButton.empty() ? PadButton::Count : padButtonFromName(padButton);
    if (!padButton.empty() && padCode_ == PadButton::Count)
      Log::error(object().path() + ": ButtonShortcut: unknown controller button name '" +
                 padButton + "'");
  }
  bool hit = !key.empty() && in->keyPressed(keyCode_);
  if (!hit && !padButton.empty()) {
    // An unknown name leaves Count here, which padPressed answers with false.
    PadButton pb = padCode_;
    if (player > 0) {
      hit = in->padPressed(player, pb);
    } else {
      // Slots with no pad answer false, so trying all eight needs no connection check.
      for (int p = 1; p <= 8 && !hit; ++p) hit = in->padPressed(p, pb);
    }
  }
  if (hit) b->Press();
}

}  // namespace hb
