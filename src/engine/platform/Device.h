#pragma once
#include <string>

#include "engine/core/Math.h"

namespace hb {

class Platform;

/// Device services for game code: vibration, opening a web address, the screen size.
/// Backed by the platform the game runs on (Presentation sets it); with none (tests) they log
/// and do nothing. One per game, among the scene's services (scene.service<Device>()).
class Device {
 public:
  /// Rumbles the game controllers when there are any; otherwise logs "Vibrate".
  void vibrate(int milliseconds = 300);
  /// Only http:// and https:// addresses are opened (never through a shell); false otherwise.
  bool openUrl(const std::string& url);
  /// Pixels.
  Vec2 screenSize() const;

  void setPlatform(Platform* p) { platform_ = p; }
  Platform* platform() const { return platform_; }
  /// Whether an address may be opened: http or https, no spaces or control characters.
  static bool isWebAddress(const std::string& url);

 private:
  Platform* platform_ = nullptr;
};

}  // namespace hb
