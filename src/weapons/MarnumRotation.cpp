/*
 * The frame update turns the object and runs its lifetime, while the end of an overlap only
 * changes its parent, so neither the spin nor the clock restarts.
 */
#include "weapons/MarnumRotation.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "fighters/ContactTags.h"
#include "weapons/SkillMotion.h"

namespace hb {

HB_REGISTER(MarnumRotation)

void MarnumRotation::describe(Describe<MarnumRotation>& d) {
  d.field("speed", &MarnumRotation::speed)
      .field("timeToDestroy", &MarnumRotation::timeToDestroy)
      .field("rigi", &MarnumRotation::rigi);
}

void MarnumRotation::onStart() {
  if (rigi) rigi->setBodyType(RigidBody::BodyType::Kinematic);
}

void MarnumRotation::onUpdate() {
  SkillMotion::spin(object(), speed, time().delta(), 1);
  life_.tick(*this, timeToDestroy);
}

void MarnumRotation::onTriggerEnd(Collider& other) {
  // An overlap can also end because the weapon was destroyed, and a destroyed object must not
  // become the parent.
  if (other.object().tag == tags::kWeapon && !other.object().destroyed())
    object().setParent(&other.object());
}

}  // namespace hb
