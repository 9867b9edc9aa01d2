#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class RigidBody;

/// A pushed shot (a shock wave, a kick): it thrusts along its right axis, passes its own
/// side and bursts on anything else. With a `CLone` (its visible body) it bursts once and
/// stops; without one it bursts on every touch and flies on.
class Force : public Component {
  HB_COMPONENT(Force)
 public:
  Ref<RigidBody> rigi;
  float timeToDestroy = 0;
  float force = 0;
  Ref<Object> prefab;
  Ref<Object> CLone;

  void onStart() override;
  void onUpdate() override;
  void onContactBegin(Collider& other) override;
};

}  // namespace hb
