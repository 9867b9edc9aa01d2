#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Pull;

/// Marks the body part the joystick drags: every frame it hands its rigid body to the drag
/// controller, so a freshly placed or revived fighter takes over the joystick in its first
/// frame and a destroyed one leaves the controller with nothing to pull.
class FindController : public Component {
  HB_COMPONENT(FindController)
 public:
  /// The joystick drag controller; the scene's one is taken when the template leaves it unset.
  Ref<Pull> pull;
  /// This body belongs to player 2 of a two-player match (registered as `rigiP2`).
  bool P2 = false;

  void onUpdate() override;
};

}  // namespace hb
