#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "weapons/SkillLifetime.h"

namespace hb {

class RigidBody;

/// A whirl that spins in place where it was launched; it follows the dagger's contact rule.
class NunchakuBullet : public Component {
  HB_COMPONENT(NunchakuBullet)
 public:
  float speed = 0;
  float timeToDestroy = 2;
  Ref<RigidBody> rigi;

  void onStart() override;
  void onUpdate() override;
  void onContactBegin(Collider& other) override;
  void onTriggerBegin(Collider& other) override;

 private:
  SkillLifetime life_;
};

}  // namespace hb
