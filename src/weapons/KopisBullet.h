#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "weapons/SkillLifetime.h"

namespace hb {

class RigidBody;

/// A thrown edge that spins as it flies (so a spinning one curves). Brushing its own fighter
/// moves it onto its side's layer, out of the fighter's way; the floor ends it.
class KopisBullet : public Component {
  HB_COMPONENT(KopisBullet)
 public:
  float speed = 0;
  float force = 0;
  float timeToDestroy = 2;
  Ref<RigidBody> rigi;

  void onStart() override;
  void onUpdate() override;
  void onContactBegin(Collider& other) override;
  void onTriggerBegin(Collider& other) override;

 private:
  void touch(Collider& other);
  SkillLifetime life_;
};

}  // namespace hb
