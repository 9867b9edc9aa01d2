#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "weapons/SkillLifetime.h"

namespace hb {

class RigidBody;

/// A thrown bolas: it flies along its right axis and bursts on whatever it meets that is not
/// a skill of its own side, or at the end of its lifetime wherever it is.
class DolaBulet : public Component {
  HB_COMPONENT(DolaBulet)
 public:
  float force = 0;
  float timeToDestroy = 1;
  Ref<Object> prefabFX;
  Ref<RigidBody> rigi;

  void onStart() override;
  void onUpdate() override;
  void onContactBegin(Collider& other) override;

 private:
  SkillLifetime life_;
};

}  // namespace hb
