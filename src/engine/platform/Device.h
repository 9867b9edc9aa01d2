#pragma once
#include <string>

#include "engine/core/Math.h"

namespace hb {

class Platform;

/// Device services for game code: vibration, opening a web address, the screen size.
/// Backed by the running platform; with none (tests) they log and do nothing.
class Device {
 public:
  /// Rumbles the game controllers when there are any; otherwise logs "Vibrate".
  static void vibrate(int milliseconds = 300);
  /// Only http:// and https:// addresses are opened (never through a shell); false otherwise.
  static bool openUrl(const std::string& url);
  /// Pixels.
  static Vec2 screenSize();

  static void setPlatform(Platform* p);
  static Platform* platform();
  /// Whether an address may be opened: http or https, no spaces or control characters.
  static bool isWebAddress(const std::string& url);
};

}  // namespace hb
