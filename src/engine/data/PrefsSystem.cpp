#include "engine/data/PrefsSystem.h"

#include "engine/data/Prefs.h"

namespace hb {

void PrefsSystem::endFrame(Scene&) {
  if (Prefs::dirty()) Prefs::flush();
}

}  // namespace hb
