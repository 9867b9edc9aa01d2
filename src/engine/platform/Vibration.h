#pragma once
#include <functional>

namespace hb {

/// The device's vibration: a phone buzzes, a desktop rumbles a connected controller. Without
/// a backend (headless runs) a vibration is only logged. One per game, among the scene's
/// services (scene.service<Vibration>()).
class Vibration {
 public:
  void vibrate();
  /// The platform backend installs its rumble here; an empty function restores the log.
  void setBackend(std::function<void()> fn) { backend_ = std::move(fn); }
  /// Vibrations requested since the game started.
  long count() const { return count_; }

 private:
  std::function<void()> backend_;
  long count_ = 0;
};

}  // namespace hb
