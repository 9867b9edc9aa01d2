#pragma once
#include <cmath>

#include "engine/core/Math.h"

namespace hb {

/// World units to window pixels for one frame of one camera.
struct View {
  Vec2 center;                // world point at the middle of the window
  float rotation = 0;         // camera roll, degrees
  float pixelsPerUnit = 100;  // window height / (2 x orthographic size)
  Vec2 screen{1280, 720};     // window size, pixels

  Vec2 toScreen(Vec2 w) const {
    Vec2 d = w - center;
    if (rotation != 0) {
      float r = -rotation * kDeg2Rad, c = std::cos(r), s = std::sin(r);
      d = {d.x * c - d.y * s, d.x * s + d.y * c};
    }
    return {screen.x * 0.5f + d.x * pixelsPerUnit, screen.y * 0.5f - d.y * pixelsPerUnit};
  }
  Vec2 toWorld(Vec2 px) const {
    Vec2 d{(px.x - screen.x * 0.5f) / pixelsPerUnit, (screen.y * 0.5f - px.y) / pixelsPerUnit};
    if (rotation != 0) {
      float r = rotation * kDeg2Rad, c = std::cos(r), s = std::sin(r);
      d = {d.x * c - d.y * s, d.x * s + d.y * c};
    }
    return center + d;
  }
};

}  // namespace hb
