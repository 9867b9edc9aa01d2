#include "engine/core/Time.h"

#include <algorithm>

namespace hb {

float Time::beginFrame(float realDelta) {
  unscaledDelta_ = std::max(0.0f, realDelta);
  delta_ = std::min(unscaledDelta_, kMaxDelta) * scale_;
  time_ += delta_;
  realTime_ += unscaledDelta_;
  accumulator_ += delta_;
  ++frame_;
  return delta_;
}

int Time::takeFixedSteps() {
  // A small epsilon keeps 0.02 s frames from drifting to zero steps through rounding.
  int n = 0;
  while (accumulator_ + 1e-7 >= kFixedDelta && n < 8) {
    accumulator_ -= kFixedDelta;
    ++n;
  }
  if (n == 8) accumulator_ = 0;
  return n;
}

}  // namespace hb
