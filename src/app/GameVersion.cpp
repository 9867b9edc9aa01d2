/*
 * Supplies the version text as a string literal that callers never free.
 */
#include "app/GameVersion.h"

namespace game {
const char* versionText() {
  return "Hinge Brawl 0.1";
}
}  // namespace game
