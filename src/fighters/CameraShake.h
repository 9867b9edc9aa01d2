#pragma once
#include "engine/core/Component.h"

namespace hb {

/// A shake of the follow camera that a fighter or a weapon asks for (a hit on the player, a
/// skill that lands hard). The match's camera shake does it; the fighters and weapons know it
/// only by this.
class CameraShake : public Component {
  HB_COMPONENT(CameraShake)
 public:
  /// Starts a shake; a new one restarts the full duration.
  virtual void activeShake() = 0;
};

}  // namespace hb
