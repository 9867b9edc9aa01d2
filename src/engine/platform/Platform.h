#pragma once
#include <string>

#include "engine/core/Math.h"

struct SDL_Renderer;

namespace hb {

class InputSystem;

/// The device the game runs on: a window with its events, or nothing at all (headless).
class Platform {
 public:
  virtual ~Platform() = default;
  /// Moves the device's events into `input`; false when the user asked to quit.
  virtual bool pollEvents(InputSystem& input) = 0;
  /// Drawable size, pixels.
  virtual Vec2 screenSize() const = 0;
  /// The window's renderer, or nullptr headless.
  virtual SDL_Renderer* renderer() const { return nullptr; }
  /// Shows the drawn frame (waits for the display's refresh with vsync).
  virtual void present() {}
  /// Rumbles the game controllers; false when there is none to rumble.
  virtual bool rumble(float strength, int milliseconds) { return false; }
  /// Opens an http(s) address in the browser; false when that is not possible here.
  virtual bool openUrl(const std::string& url) { return false; }
  /// True while the app is in the background on a phone-like platform (the loop pauses).
  virtual bool suspended() const { return false; }
  virtual bool headless() const = 0;
};

}  // namespace hb
