#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class RigidBody;

/// Marks a piece meant to fly to its right; it moves nothing itself.
class fireToRight : public Component {
  HB_COMPONENT(fireToRight)
 public:
  /// Not used.
  Ref<RigidBody> rigi;
  /// Not used.
  float force = 0;
};

}  // namespace hb
