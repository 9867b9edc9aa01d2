#pragma once
#include "engine/core/Component.h"

namespace hb {

/// The lightning bolt: stands upright whatever the fire point's rotation, lasts
/// `timeToDestoy` seconds, and moves onto its side's layer when it meets its own side's
/// fighter or weapon. It hurts by contact through its side tag.
class Lightning : public Component {
  HB_COMPONENT(Lightning)
 public:
  float timeToDestoy = 0;

  void onStart() override;
  void onPhysicsStep() override;
  void onUpdate() override;
  void onContactBegin(Collider& other) override;

 private:
  void standUpright();
};

}  // namespace hb
