/*
 * Registers the component and its two fields by name, and overrides no per-frame behaviour.
 */
#include "weapons/fireToRight.h"

#include "engine/physics/RigidBody.h"

namespace hb {

HB_REGISTER(fireToRight)

void fireToRight::describe(Describe<fireToRight>& d) {
  d.field("rigi", &fireToRight::rigi).field("force", &fireToRight::force);
}

}  // namespace hb
