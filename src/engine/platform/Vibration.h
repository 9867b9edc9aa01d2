#pragma once
#include <functional>

namespace hb {

/// The device's vibration: a phone buzzes, a desktop rumbles a connected controller. Without
/// a backend (headless runs) a vibration is only logged.
class Vibration {
 public:
  static void vibrate();
  /// The platform backend installs its rumble here; an empty function restores the log.
  static void setBackend(std::function<void()> fn);
  /// Vibrations requested since the program started.
  static long count();
};

}  // namespace hb
