#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "weapons/SkillLifetime.h"

namespace hb {

class RigidBody;

/// A heavy round fired along its right axis: it passes its own side and bursts on anything
/// else, the arena included.
class SkillBulletOnGun : public Component {
  HB_COMPONENT(SkillBulletOnGun)
 public:
  Ref<RigidBody> rigi;
  float force = 200;
  float timeToDestroy = 2;
  Ref<Object> prefab;

  void onStart() override;
  void onUpdate() override;
  void onContactBegin(Collider& other) override;

 private:
  SkillLifetime life_;
};

}  // namespace hb
