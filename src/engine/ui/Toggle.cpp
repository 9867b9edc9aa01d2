/*
 * Flips an on/off state when a press is released inside the widget, shows or hides the linked
 * graphic to match, then tells the listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Object.h"

namespace hb {

HB_REGISTER(Toggle)

void Toggle::describe(Describe<Toggle>& d) {
  d.field("interactable", &Toggle::interactable)
      .field("isOn", &Toggle::isOn)
      .field("graphic", &Toggle::graphic)
      .field("onValueChanged", &Toggle::onValueChanged);
  d.method("SetIsOn", &Toggle::SetIsOn);
}

int Toggle::addListener(Listener fn) {
  listeners_.emplace_back(nextId_, std::move(fn));
  return nextId_++;
}

void Toggle::syncGraphic() {
  if (Object* g = graphic.get()) g->setActive(isOn);
}

void Toggle::setIsOnWithoutNotify(bool on) {
  isOn = on;
  syncGraphic();
}

void Toggle::setIsOn(bool on) {
  // Setting the current state again neither notifies nor touches the graphic.
  if (on == isOn) return;
  setIsOnWithoutNotify(on);
  // Copies keep the loops valid if a listener adds or removes others.
  auto bindings = onValueChanged;
  auto code = listeners_;
  for (const auto& b : bindings) b.invoke(Value(isOn));
  for (const auto& [id, fn] : code)
    if (fn) fn(isOn);
}

void Toggle::onPointerUp(const PointerEvent& e, bool inside) {
  if (inside && interactable) setIsOn(!isOn);
}

}  // namespace hb
