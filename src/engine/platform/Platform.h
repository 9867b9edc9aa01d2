#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Renderer;

namespace hb {

struct InputEvent;

/// The device the game runs on: a window with its events, or nothing at all (headless).
class Platform {
 public:
  virtual ~Platform() = default;
  /// Appends the device's events since the last call to `out`; false when the user asked to
  /// quit.
  virtual bool pollEvents(std::vector<InputEvent>& out) = 0;
  /// Drawable size, pixels.
  virtual Vec2 screenSize() const = 0;
  /// Asks for a new drawable size, pixels; screenSize() then tells what the device made of it.
  virtual void resize(Vec2 pixels) {}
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
