#include "matches/TimeController.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace hb {

HB_REGISTER(TimeController)

void TimeController::describe(Describe<TimeController>& d) {
  d.field("slowdownFactor", &TimeController::slowdownFactor)
      .field("slowndownLength", &TimeController::slowndownLength)
      .field("timedelay", &TimeController::timedelay);
  d.method("DoSlowmotion", &TimeController::DoSlowmotion);
}

void TimeController::DoSlowmotion() {
  time().setScale(slowdownFactor);
  lastScale_ = time().scale();
  easing_ = lastScale_ < 1;
}

void TimeController::onUpdate() {
  if (!easing_) return;
  Time& t = time();
  if (t.scale() != lastScale_) {  // someone else took the time scale over (see the header)
    easing_ = false;
    return;
  }
  // A length of 0 or less returns to normal speed at once.
  float step = slowndownLength > 0 ? t.unscaledDelta() / slowndownLength : 1.0f;
  t.setScale(std::clamp(t.scale() + step, 0.0f, 1.0f));
  lastScale_ = t.scale();
  if (lastScale_ >= 1) easing_ = false;
}

}  // namespace hb
