/*
 * Polls the sticks at each update for a first real push, stores that as a preference and then
 * switches its own object off. Until then it shows the panel of the device used last and hides the
 * other two.
 */
#include "matches/ControlsHint.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/data/Prefs.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Joystick.h"

namespace hb {

HB_REGISTER(ControlsHint)

void ControlsHint::describe(Describe<ControlsHint>& d) {
  d.field("touch", &ControlsHint::touch)
      .field("keys", &ControlsHint::keys)
      .field("pad", &ControlsHint::pad)
      .field("joysticks", &ControlsHint::joysticks)
      .field("moveThreshold", &ControlsHint::moveThreshold);
}

void ControlsHint::onUpdate() {
  bool learned = scene().service<Prefs>().getInt(kLearnedKey) == 1;
  if (!learned)
    for (const Ref<Joystick>& j : joysticks)
      if (j && j->isActiveAndEnabled() && j->direction().length() >= moveThreshold) {
        scene().service<Prefs>().setInt(kLearnedKey, 1);
        learned = true;
      }
  if (learned) {
    object().setActive(false);
    return;
  }
  InputSystem* in = InputSystem::of(scene());
  // Without an input system the touch panel is the one shown.
  InputSystem::Device d = in ? in->lastDevice() : InputSystem::Device::Touch;
  // Calls setActive only on a change, since this runs at every update.
  auto show = [](const Ref<Object>& o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
  };
  show(touch, d == InputSystem::Device::Touch);
  show(keys, d == InputSystem::Device::Keyboard);
  show(pad, d == InputSystem::Device::Pad);
}

}  // namespace hb
