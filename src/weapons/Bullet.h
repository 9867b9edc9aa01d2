#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class RigidBody;

/// A round fired along its up axis. It bursts on any trigger touch, friendly or not, and
/// keeps bursting on further touches until its collider goes off 0.1 seconds later; then it
/// flies on invisible and inert until its countdown ends.
class Bullet : public Component {
  HB_COMPONENT(Bullet)
 public:
  float timeTodestroy = 2;
  Ref<RigidBody> rigi;
  float force = 0;
  Ref<Object> prefab;

  void onUpdate() override;
  void onTriggerBegin(Collider& other) override;
  Routine waitColliderOff();
};

}  // namespace hb
