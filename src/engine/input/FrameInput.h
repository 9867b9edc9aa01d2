#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"

namespace hb {

class Scene;

/// What the outside world hands one frame: the device's events, the window size and the real
/// time the frame stands for. A run is a stream of these, and a replay is that stream written
/// down: fed again in the same order, they give the same frames.
struct FrameInput {
  /// Real seconds the frame steps the scene by.
  float dt = 0;
  std::vector<InputEvent> events;
  /// The window size in pixels from this frame on; unset: unchanged.
  std::optional<Vec2> screen;
  /// The frame stands for recorded time: a window waits until `dt` has passed before the next.
  bool paced = false;
};

/// Looks at (and may change) a frame's input before the frame runs; false ends the run there.
using FrameFilter = std::function<bool(Scene&, FrameInput&)>;

}  // namespace hb
