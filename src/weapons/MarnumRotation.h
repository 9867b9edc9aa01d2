#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "weapons/SkillLifetime.h"

namespace hb {

class RigidBody;

/// A spinner that sticks to a player-side weapon: when a weapon it overlapped moves off it,
/// it hangs itself under that weapon and keeps spinning there until its lifetime ends.
class MarnumRotation : public Component {
  HB_COMPONENT(MarnumRotation)
 public:
  float speed = 0;
  float timeToDestroy = 2;
  Ref<RigidBody> rigi;

  void onStart() override;
  void onUpdate() override;
  void onTriggerEnd(Collider& other) override;

 private:
  SkillLifetime life_;
};

}  // namespace hb
