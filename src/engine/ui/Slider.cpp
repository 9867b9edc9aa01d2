/*
 * Maps pointer positions to a value, and the value back to anchors and a fill amount. A press or
 * drag becomes a fraction along the widget and ends in setValue, which clamps, stores, updates the
 * visuals and then notifies. The visuals are also refreshed at start and in late update, so a
 * direct write to the value shows up but notifies nobody.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace hb {

HB_REGISTER(Slider)

void Slider::describe(Describe<Slider>& d) {
  d.field("interactable", &Slider::interactable)
      .field("value", &Slider::value)
      .field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("direction", &Slider::direction)
      .field("fillRect", &Slider::fillRect)
      .field("handleRect", &Slider::handleRect)
      .field("fillImage", &Slider::fillImage)
      .field("trackColor", &Slider::trackColor)
      .field("fillColor", &Slider::fillColor)
      .field("handleColor", &Slider::handleColor)
      .field("onValueChanged", &Slider::onValueChanged);
  d.method("SetValue", &Slider::SetValue);
}

int Slider::addListener(Listener fn) {
  listeners_.emplace_back(nextId_, std::move(fn));
  return nextId_++;
}

float Slider::clampValue(float v) const {
  // Sorting the limits lets minValue be the larger one, for a range that runs downward.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = clampf(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::setValueWithoutNotify(float v) {
  value = clampValue(v);
  syncVisuals();
}

void Slider::setValue(float v) {
  float nv = clampValue(v);
  // A drag that stays on the same whole number stops here, so listeners hear of each step once.
  if (nv == value) return;
  value = nv;
  syncVisuals();
  // Looping over copies lets a listener add or remove others safely; one removed meanwhile still
  // gets this call. Each receives the field as it stands, so if one sets a new value, those after
  // it get that.
  auto bindings = onValueChanged;
  auto code = listeners_;
  for (const auto& b : bindings) b.invoke(Value(value));
  for (const auto& [id, fn] : code)
    if (fn) fn(value);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero. A downward one works: from 10 to 0, value 5 gives -5 /
  // -10 = 0.5.
  if (maxValue == minValue) return 0;
  return clampf((value - minValue) / (maxValue - minValue), 0, 1);
}

// Writes anchors only along the slider's axis and leaves the other axis as laid out. With t 0.3, a
// reversed slider fills from 0.7 to 1 and puts the handle at 0.7.
void Slider::syncVisuals() {
  float t = normalizedValue();
  bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  int axis = horizontal ? 0 : 1;
  auto set = [](Vec2& v, int axis, float x) { (axis == 0 ? v.x : v.y) = x; };
  if (RectTransform* f = fillRect.get()) {
    set(f->anchorMin, axis, reversed ? 1 - t : 0);
    set(f->anchorMax, axis, reversed ? 1 : t);
  }
  if (Image* img = fillImage.get()) img->fillAmount = t;
  if (RectTransform* h = handleRect.get()) {
    float p = reversed ? 1 - t : t;
    set(h->anchorMin, axis, p);
    set(h->anchorMax, axis, p);
  }
}

void Slider::setFromPointer(Vec2 pos) {
  auto* rt = getComponent<RectTransform>();
  if (!rt) return;
  Rect r = rt->rect();
  bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  float t = horizontal ? (r.w > 0 ? (pos.x - r.x) / r.w : 0) : (r.h > 0 ? (pos.y - r.y) / r.h : 0);
  t = clampf(t, 0, 1);
  // Mirrors the flip in syncVisuals, so the handle lands under the pointer.
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
  setNormalizedValue(t);
}

bool Slider::onPointerDown(const PointerEvent& e) {
  if (!interactable) return false;
  setFromPointer(e.position);
  return true;
}

void Slider::onPointerDrag(const PointerEvent& e) {
  if (interactable) setFromPointer(e.position);
}

}  // namespace hb
