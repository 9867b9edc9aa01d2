#include "matches/FPS_Counter.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Scene.h"

namespace hb {

HB_REGISTER(FPS_Counter)

void FPS_Counter::describe(Describe<FPS_Counter>& d) {
  d.field("deltaTime", &FPS_Counter::deltaTime);
}

void FPS_Counter::onUpdate() {
  // An exponential average over about ten frames, of real (unscaled) time.
  deltaTime += (scene().time().unscaledDelta() - deltaTime) * 0.1f;
}

std::string FPS_Counter::label() const {
  // Before the first frame there is no rate to show: 0 instead of an infinite one.
  long fps = deltaTime > 0 ? std::lround(1.0 / deltaTime) : 0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f ms (%ld fps)", deltaTime * 1000.0, fps);
  return buf;
}

void FPS_Counter::onGUI(Gui& gui) {
  Vec2 screen = gui.screenSize();
  int w = static_cast<int>(screen.x);
  int h = static_cast<int>(screen.y);
  int size = 2 * h / 100;
  gui.label({0, 0, static_cast<float>(w), static_cast<float>(size)}, label(), size, {1, 0, 0, 1},
            0);
}

}  // namespace hb
