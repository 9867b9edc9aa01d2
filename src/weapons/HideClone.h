#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class RigidBody;

/// An exploding shot (a fireball, a rocket): it flies along its right axis, perhaps
/// tumbling, and bursts on the first touch that is not its own side's, or on its own timer
/// when `exploreNow` is set. The burst stops it dead, hides it and leaves the blast.
class HideClone : public Component {
  HB_COMPONENT(HideClone)
 public:
  Ref<RigidBody> rigi;
  Ref<Object> prefab;
  /// The visible body, hidden by the burst.
  Ref<Object> Clone;
  float force = 0;
  float forceRotate = 0;
  float forceRotateMin = 0;
  float forceRotateMax = 0;
  float timeToDestroyAffterBoom = 0.5f;
  /// The launcher whose tag it takes, if any.
  Ref<Object> parent;
  /// Bursts by itself when `activelExploreNow` runs out.
  bool exploreNow = false;
  float activelExploreNow = 2;

  void onStart() override;
  void onUpdate() override;
  void onContactBegin(Collider& other) override;
  void explode();
  Routine waitDestroy();

 private:
  bool exploded_ = false;
};

}  // namespace hb
