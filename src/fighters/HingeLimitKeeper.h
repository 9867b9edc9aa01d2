#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class HingeJoint;

/// What the player's and the enemies' limbs share: the hinge limits re-applied every frame, so
/// a hit that frees the joint leaves the limb loose for at most one frame. Data names one of
/// the two sides, HingeControl or HingeEnemyControl, never this.
class HingeLimitKeeper : public Component {
  HB_COMPONENT(HingeLimitKeeper)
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

 protected:
  HingeLimitKeeper() = default;
};

}  // namespace hb
