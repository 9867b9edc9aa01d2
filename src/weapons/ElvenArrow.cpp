/*
 * Drives the body along the object's current right axis every frame, so turning the object turns
 * its path. rigi isn't looked up here.
 */
#include "weapons/ElvenArrow.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "weapons/SkillMotion.h"

namespace hb {

HB_REGISTER(ElvenArrow)

void ElvenArrow::describe(Describe<ElvenArrow>& d) {
  d.field("rigi", &ElvenArrow::rigi).field("force", &ElvenArrow::force);
}

void ElvenArrow::onUpdate() {
  SkillMotion::velocity(rigi.get(), object().right(), force, time().delta(), 10);
}

}  // namespace hb
