/*
 * Lets one thread at a time start or stop SDL subsystems, by holding a single mutex shared by both
 * calls.
 */
#include "engine/platform/SdlSubsystems.h"

#include <SDL.h>

#include <mutex>

namespace hb {

namespace {
// Built on first use, which the language makes thread-safe.
std::mutex& bookkeeping() {
  static std::mutex m;
  return m;
}
}  // namespace

int SdlSubsystems::init(uint32_t flags) {
  std::lock_guard<std::mutex> hold(bookkeeping());
  return SDL_InitSubSystem(flags);
}

void SdlSubsystems::quit(uint32_t flags) {
  std::lock_guard<std::mutex> hold(bookkeeping());
  SDL_QuitSubSystem(flags);
}

}  // namespace hb
