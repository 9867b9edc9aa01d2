#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class HingeJoint;
class Pull;

/// Re-applies a player limb's hinge limits every frame, so a hit that frees the joint leaves
/// the limb loose for at most one frame.
class HingeControl : public Component {
  HB_COMPONENT(HingeControl)
 public:
  /// The hinge joint on the same object, found at start.
  Ref<HingeJoint> hinge;
  /// The joystick drag controller; the scene's one is taken when the template leaves it unset.
  Ref<Pull> pull;
  /// Added to the lower and upper limit, degrees.
  float controllMin = 0;
  float controllMax = 0;
  /// Base lower and upper limit, degrees.
  float newhingeMin = 0;
  float newhingeMax = 0;

  /// Limits on, lower = newhingeMin + controllMin, upper = newhingeMax + controllMax.
  void controlH();

  void onStart() override;
  void onUpdate() override;
};

}  // namespace hb
