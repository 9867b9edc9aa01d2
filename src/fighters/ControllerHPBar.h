#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Image;

/// The trailing segment of a health bar: when the fighter is hit the segment (the health just
/// lost) waits one second after the latest hit, then shrinks toward the bar at one whole bar
/// per second.
class ControllerHPBar : public Component {
  HB_COMPONENT(ControllerHPBar)
 public:
  /// The health bar.
  Ref<Image> MainHp;
  /// The trailing damage segment.
  Ref<Image> CloneHp;
  /// MainHp's fill at start.
  float clone = 0;
  /// Not used.
  bool activel = false;
  /// Not used.
  float duration = 0.5f;
  /// Seconds the segment waits after a hit before it shrinks.
  static constexpr float DAMAGED_HEATH_SHRINK_TIMER_MAX = 1;
  float damagedHealthShrinkTimer = 0;
  /// MainHp's fill at start.
  float start = 0;

  /// The fighter was hit: restarts the wait (refilling an empty segment).
  void attack();

  void onStart() override;
  void onUpdate() override;
};

}  // namespace hb
