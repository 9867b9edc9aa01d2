#pragma once
#include <cstdint>

namespace hb {

/// Starting and stopping SDL's subsystems. SDL counts them (and the event queue that video,
/// sound and controllers all need) in plain variables, and the game starts them from two
/// threads at once: the window's, and the search for a sound card that runs beside it. Every
/// start and stop goes through here, one at a time.
class SdlSubsystems {
 public:
  /// SDL_InitSubSystem: 0, or negative with SDL's error set.
  static int init(uint32_t flags);
  static void quit(uint32_t flags);
};

}  // namespace hb
