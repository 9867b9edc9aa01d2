#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/Platform.h"

struct SDL_Window;
struct _SDL_GameController;

namespace hb {

/// A resizable, HiDPI-aware landscape window with a vsynced renderer, and every device event:
/// mouse (pointer 0), fingers (pointers 1..), keys, game controllers (rumble too). F11 or
/// Alt+Enter toggles fullscreen. On phone-like platforms the loop pauses in the background.
class SdlPlatform : public Platform {
 public:
  struct Options {
    std::string title = "Hinge Brawl";
    int width = 1280, height = 640;
    bool fullscreen = false;
    bool vsync = true;
  };
  /// nullptr (and `error` says why) when no window can be opened, and when there is no display:
  /// SDL's own fallback to an invisible window (no X11 or Wayland display found) counts as
  /// none. A driver asked for by name (SDL_VIDEODRIVER=dummy in tests) is used as asked.
  /// `videoUp` runs once SDL's video is up and its settings made, before the window is: what
  /// may then start on other threads (the sound card search) never meets SDL's start-up.
  static std::unique_ptr<SdlPlatform> open(const Options& o, std::string* error,
                                           const std::function<void()>& videoUp = {});
  /// Starts taking game controllers (they arrive as events). Apart from open(): a start does
  /// not wait for the controllers' search, nor for a sound card search that is stopping SDL's
  /// sound again (SdlSubsystems takes one start or stop at a time).
  void openPads();
  ~SdlPlatform() override;

  bool pollEvents(std::vector<InputEvent>& out) override;
  Vec2 screenSize() const override;
  void resize(Vec2 pixels) override;
  SDL_Renderer* renderer() const override { return renderer_; }
  void present() override;
  bool rumble(float strength, int milliseconds) override;
  bool openUrl(const std::string& url) override;
  bool suspended() const override { return suspended_; }
  bool headless() const override { return false; }
  bool vsync() const { return vsync_; }
  void toggleFullscreen();

 private:
  SdlPlatform() = default;
  Vec2 toPixels(float x, float y) const;  // window points -> drawable pixels
  int fingerPointer(long long fingerId, bool create);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::map<int, _SDL_GameController*> pads_;  // by joystick instance id
  std::map<long long, int> fingers_;          // SDL finger id -> pointer id
  bool suspended_ = false;
  bool vsync_ = true;
  bool padsOpen_ = false;
};

}  // namespace hb
