#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class HingeJoint;

/// The enemy's version of HingeControl: re-applies a limb's hinge limits every frame.
class HingeEnemyControl : public Component {
  HB_COMPONENT(HingeEnemyControl)
 public:
  /// The hinge joint on the same object, found at start.
  Ref<HingeJoint> hinge;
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
