#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

/// The part of an arena the camera may show, on the arena itself. While it is enabled the
/// fighters' framer keeps the view inside `min`..`max` (never past the walls, never below the
/// ground) and low enough that the ground's top edge `floor` stays in the picture.
class CameraBounds : public Component {
  HB_COMPONENT(CameraBounds)
 public:
  /// Lower-left corner of what may be seen, world units (the walls' and ground's outer edges).
  Vec2 min{-15.5f, -3.5f};
  /// Upper-right corner, world units.
  Vec2 max{15.5f, 12.5f};
  /// Height of the ground's top edge, world units.
  float floor = -2.5f;
  /// How much of the ground the view always shows under its top edge, world units.
  float floorShown = 0.6f;

  /// The bounds enabled last, or null.
  static CameraBounds* current() { return current_.get(); }

  void onEnable() override;
  void onDisable() override;

 private:
  static inline Ref<CameraBounds> current_;
};

}  // namespace hb
