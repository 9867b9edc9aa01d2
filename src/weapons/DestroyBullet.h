#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "weapons/SkillLifetime.h"

namespace hb {

class RigidBody;

/// A piece pushed backwards (along its left axis) that is gone at its first solid touch. It
/// carries a held-weapon tag, or none (a spent shell), not a skill tag.
class DestroyBullet : public Component {
  HB_COMPONENT(DestroyBullet)
 public:
  Ref<RigidBody> rigi;
  float force = 200;
  float timeToDestroy = 2;

  void onStart() override;
  void onUpdate() override;
  void onContactBegin(Collider& other) override;

 private:
  SkillLifetime life_;
};

}  // namespace hb
