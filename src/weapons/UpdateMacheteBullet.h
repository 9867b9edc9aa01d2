#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "weapons/SkillLifetime.h"

namespace hb {

class RigidBody;
class Pull;

/// The lunge: a blade that flies out along its launch direction and, on its first hit that
/// is not friendly (or once `timeToChange` runs out), stops dead where it is and drags its
/// fighter after it along its right axis x `forceDrag`. The countdown is never reset, so
/// from then on the fighter is pulled every frame until the blade goes after
/// `timeToDestroy` seconds.
class UpdateMacheteBullet : public Component {
  HB_COMPONENT(UpdateMacheteBullet)
 public:
  float force = 0;
  float timeToDestroy = 5;
  float timeToChange = 2;
  float forceDrag = 0;
  /// Not used.
  bool checkForward = false;
  Ref<RigidBody> rigi;
  Ref<Pull> pull;
  /// Flight direction.
  Vec3 test;
  /// Not used.
  float timeToRotation = 0;

  /// Stops the blade and drags the fighter once.
  void strike();

  void onStart() override;
  void onUpdate() override;
  void onContactBegin(Collider& other) override;

 private:
  SkillLifetime lifetime_;
};

}  // namespace hb
