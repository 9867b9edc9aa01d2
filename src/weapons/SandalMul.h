#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "weapons/SkillLifetime.h"

namespace hb {

/// A repeating launcher left where it was fired: every `timeDelay` seconds it flashes its
/// muzzle (`VFX`) and launches a copy of `prefab` with its own side; after `numberFire` shots
/// its lifetime starts, and it keeps the rhythm until that ends.
class SandalMul : public Component {
  HB_COMPONENT(SandalMul)
 public:
  float timeToDestroy = 0.5f;
  int numberFire = 0;
  float timeDelay = 0;
  float timeDelayClone = 0;
  /// Shots so far.
  float sum = 0;
  /// The first shot comes after 0.1 seconds instead of a whole delay.
  bool checkM24 = false;
  Ref<Object> prefab;
  Ref<Object> VFX;

  void onStart() override;
  void onUpdate() override;
  Routine waitHideVFX();

 private:
  SkillLifetime life_;
};

}  // namespace hb
