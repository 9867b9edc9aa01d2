/*
 * Flushes changed preferences at frame end; a failed write is retried next frame.
 */
#include "engine/data/PrefsSystem.h"

#include "engine/data/Prefs.h"

namespace hb {

void PrefsSystem::endFrame(Scene& scene) {
  Prefs& prefs = scene.service<Prefs>();
  if (prefs.dirty()) prefs.flush();
}

}  // namespace hb
