#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hb {

class RigidBody;

/// The boomerang: pushed out along its right axis until it hits something that is not
/// friendly, then steered back to its side's fighter (the player for "skillP", the first
/// enemy in the scene for "skillE"). 0.1 s after the hit it turns harmless (untagged, layer
/// 0, a trigger) and passes through everything; a fighter of its own side catches it. It
/// goes after `timeToDestroy` seconds whatever happens.
class BoomerangEffect : public Component {
  HB_COMPONENT(BoomerangEffect)
 public:
  Ref<RigidBody> rigi;
  float timeToDestroy = 10;
  /// Whom it returns to (found before the first frame).
  Ref<Object> target;
  float force = 0;
  /// Returning.
  bool checkGoBack = false;
  /// Not used.
  bool checkGobackTwo = false;
  /// Scratch.
  Vec2 pos;
  /// Thrown by the enemy side.
  bool checkEnemy = false;

  Routine turnHarmless();

  void onStart() override;
  void onUpdate() override;
  void onContactBegin(Collider& other) override;
  void onTriggerBegin(Collider& other) override;
};

}  // namespace hb
