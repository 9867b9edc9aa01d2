#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class RigidBody;

/// Straight flight along the right axis, nothing else: what it hits and when it goes are up
/// to the components beside it.
class ElvenArrow : public Component {
  HB_COMPONENT(ElvenArrow)
 public:
  Ref<RigidBody> rigi;
  float force = 0;

  void onUpdate() override;
};

}  // namespace hb
