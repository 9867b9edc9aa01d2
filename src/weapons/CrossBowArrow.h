#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "weapons/SkillLifetime.h"

namespace hb {

/// A three-bolt volley: three hidden arrows, tagged with the volley's side, each shown when
/// its own delay has passed.
class CrossBowArrow : public Component {
  HB_COMPONENT(CrossBowArrow)
 public:
  /// Not used.
  float timeToFire = 0;
  /// Not used.
  float force = 0;
  float timeToDestroy = 2;
  Ref<Object> arrow1;
  float timeToFire1 = 0;
  Ref<Object> arrow2;
  float timeToFire2 = 0;
  Ref<Object> arrow3;
  float timeToFire3 = 0;

  void onCreate() override;
  void onUpdate() override;

 private:
  SkillLifetime life_;
};

}  // namespace hb
