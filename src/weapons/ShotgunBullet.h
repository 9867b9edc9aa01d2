#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "weapons/SkillLifetime.h"

namespace hb {

/// A shotgun's spread: hidden pellets (each a `BulletSG`) that it tags with its own side and
/// shows at once, so they fly apart from it.
class ShotgunBullet : public Component {
  HB_COMPONENT(ShotgunBullet)
 public:
  float timeToDestroy = 1;
  std::vector<Ref<Object>> bullets;

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

 private:
  void releasePellets();
  SkillLifetime life_;
};

}  // namespace hb
