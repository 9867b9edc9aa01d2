#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "weapons/SkillLifetime.h"

namespace hb {

class RigidBody;

/// A paper plane: it flies along its right axis, and after `NewTimeToChange` seconds banks
/// one way or the other (chosen at launch) for a random while. Its first touch that is not
/// its own side's bursts it and leaves it gliding on harmlessly.
class PaperPlane : public Component {
  HB_COMPONENT(PaperPlane)
 public:
  float newForce = 10;
  /// Turn rate factor while banking.
  float NewspeedRotation = 0;
  /// Seconds of straight flight before it banks.
  float NewTimeToChange = 0.5f;
  /// Upper bound of the banking time; the drawn time replaces it at launch.
  float NewTimeToStopRotate = 1;
  Vec3 NewVector;
  /// 1: banks clockwise (about the back axis); 0: counter-clockwise.
  int choice = 0;
  float timeToDestroy = 2;
  float forceToMove = 0;
  float timeCouter = 0;
  float speedRotation = 0;
  float speed = 0;
  float width = 0;
  float height = 0;
  float x = 0;
  float y = 0;
  float z = 0;
  Ref<RigidBody> rigi;
  float timeToChange = 0;
  bool activelMove = false;
  Ref<Object> prefab;

  void onStart() override;
  void onUpdate() override;
  void onContactBegin(Collider& other) override;

 private:
  SkillLifetime life_;
};

}  // namespace hb
