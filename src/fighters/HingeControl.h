#pragma once
#include "engine/core/Ref.h"
#include "fighters/HingeLimitKeeper.h"

namespace hb {

class Pull;

/// A player limb's hinge limits, re-applied every frame; the player's limbs also know the
/// joystick drag controller.
class HingeControl : public HingeLimitKeeper {
  HB_COMPONENT(HingeControl)
 public:
  /// The joystick drag controller; the scene's one is taken when the template leaves it unset.
  Ref<Pull> pull;

  void onStart() override;
};

}  // namespace hb
