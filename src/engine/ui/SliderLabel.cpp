/*
 * Keeps a text in step with a slider by rewriting it in each late update.
 */
#include "engine/ui/SliderLabel.h"

#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace hb {

HB_REGISTER(SliderLabel)

void SliderLabel::describe(Describe<SliderLabel>& d) {
  d.field("slider", &SliderLabel::slider).field("text", &SliderLabel::text);
}

void SliderLabel::onLateUpdate() {
  // With either reference unset, the text keeps what it had.
  if (!slider || !text) return;
  // Rounds to the nearest whole number: 274.6 shows as 275.
  auto whole = [](float v) { return std::to_string(static_cast<long long>(std::lround(v))); };
  text->text = whole(slider->value) + " / " + whole(slider->maxValue);
}

}  // namespace hb
