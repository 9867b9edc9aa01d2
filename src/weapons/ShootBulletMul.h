#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "weapons/SkillLifetime.h"
#include "weapons/bullets.h"

namespace hb {

/// A timed burst: hidden bullets, tagged with the burst's side, each shown after its delay
/// and driven along the launcher's right axis from then on.
class ShootBulletMul : public Component {
  HB_COMPONENT(ShootBulletMul)
 public:
  float force = 0;
  float timeToDestroy = 2;
  std::vector<bullets> B;

  void onCreate() override;
  void onUpdate() override;

 private:
  SkillLifetime life_;
};

}  // namespace hb
