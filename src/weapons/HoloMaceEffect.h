#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class RigidBody;
class Collider;
class DistanceJoint;

/// The chained mace: its head (`mainWeapon`) flies out along the effect's right axis for
/// `timeToback` seconds, or until the effect's own object meets something that is not
/// friendly; then the head turns into a trigger, its chain (a distance joint kept off during
/// the throw) hauls it back to its anchor, and the effect goes `timeToDestroy` seconds later.
class HoloMaceEffect : public Component {
  HB_COMPONENT(HoloMaceEffect)
 public:
  /// The mace head: takes the effect's side tag.
  Ref<Object> mainWeapon;
  float force = 0;
  /// Returning.
  bool checkToBack = false;
  float timeToback = 5;
  float timeToDestroy = 1;
  /// Taken from mainWeapon before the first frame.
  Ref<RigidBody> rigi;
  Ref<Collider> coll;
  Ref<DistanceJoint> distanceJ;

  /// Hauls the head back and schedules the end of the effect.
  void pullBack();
  Routine destroyLater();

  void onStart() override;
  void onUpdate() override;
  void onContactBegin(Collider& other) override;
};

}  // namespace hb
