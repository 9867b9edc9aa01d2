#pragma once
#include "engine/core/Scene.h"

namespace hb {

/// Writes the stored preferences at the end of any frame that changed them.
class PrefsSystem : public SceneSystem {
 public:
  void endFrame(Scene&) override;
};

}  // namespace hb
