#pragma once
#include "engine/core/Component.h"

namespace hb {

/// On a fighter's root: before the first frame, every pair of colliders in the fighter's tree
/// stops touching, so a ragdoll's own parts never collide while two fighters' parts do.
class RemoveCollision : public Component {
  HB_COMPONENT(RemoveCollision)
 public:
  void onStart() override;
};

}  // namespace hb
