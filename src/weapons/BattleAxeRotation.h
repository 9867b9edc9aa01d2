#pragma once
#include "engine/core/Component.h"

namespace hb {

/// A timed turn: for `timeToStop` seconds the object turns counter-clockwise at
/// `duration` x 10 degrees per second (an axe's sweeping arc), then holds still.
class BattleAxeRotation : public Component {
  HB_COMPONENT(BattleAxeRotation)
 public:
  /// Turn rate factor (despite the name).
  float duration = 0.5f;
  float timeToStop = 1;

  void onUpdate() override;
};

}  // namespace hb
