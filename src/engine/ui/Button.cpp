/*
 * Follows a press from pointer down to release and turns it into a click. Pointer down sets both
 * flags, dragging updates over_, and release or cancel clears them. A click ends in invoke(),
 * which Press() also reaches without a pointer.
 */
#include "engine/ui/Button.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace hb {

HB_REGISTER(Button)

void Button::describe(Describe<Button>& d) {
  d.field("interactable", &Button::interactable)
      .field("onClick", &Button::onClick)
      .field("normalColor", &Button::normalColor)
      .field("pressedColor", &Button::pressedColor)
      .field("disabledColor", &Button::disabledColor);
  d.method("Press", &Button::Press);
}

// Ids rise from 1 and are not reused, so removing an old id cannot hit a newer listener.
int Button::addListener(Listener fn) {
  listeners_.emplace_back(nextId_, std::move(fn));
  return nextId_++;
}

void Button::removeListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Button::removeAllListeners() {
  listeners_.clear();
}

void Button::invoke() {
  // Copies: a listener may remove listeners or destroy this button.
  auto bindings = onClick;
  // A listener removed during this click still runs; one added waits for the next.
  auto code = listeners_;
  Ref<Component> self(this);
  for (const auto& b : bindings) b.invoke();
  for (const auto& [id, fn] : code)
    if (fn) fn();
  (void)self;
}

void Button::Press() {
  if (interactable && isActiveAndEnabled() && CanvasGroup::allowsInteraction(object())) invoke();
}

Color Button::currentTint() const {
  if (!interactable || !CanvasGroup::allowsInteraction(object())) return disabledColor;
  return isPressed() ? pressedColor : normalColor;
}

bool Button::onPointerDown(const PointerEvent& e) {
  if (!interactable) return false;
  pressed_ = over_ = true;
  return true;
}

void Button::onPointerDrag(const PointerEvent& e) {
  // Leaving the button keeps pressed_, so sliding back darkens it again.
  if (auto* rt = getComponent<RectTransform>()) over_ = rt->rect().contains(e.position);
}

void Button::onPointerUp(const PointerEvent& e, bool inside) {
  bool click = pressed_ && inside && interactable;
  // Cleared before the listeners run, so they see a released button.
  pressed_ = over_ = false;
  if (click) invoke();
}

void Button::onPointerCancel() {
  pressed_ = over_ = false;
}

}  // namespace hb
