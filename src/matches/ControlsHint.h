#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Joystick;

/// The first match's lesson: over the battle screen it shows how to play with the device the
/// player is using (the `touch`, `keys` or `pad` panel, switching as soon as another device is
/// used) until the player first moves a stick; from then on it never shows again (kept in the
/// preferences).
class ControlsHint : public Component {
  HB_COMPONENT(ControlsHint)
 public:
  /// Preference that holds 1 once the player has moved.
  static constexpr const char* kLearnedKey = "ControlsLearned";

  Ref<Object> touch;
  Ref<Object> keys;
  Ref<Object> pad;
  /// The sticks whose first push ends the lesson.
  std::vector<Ref<Joystick>> joysticks;
  /// How far a stick must be pushed to count as a move (0..1).
  float moveThreshold = 0.3f;

  void onUpdate() override;
};

}  // namespace hb
