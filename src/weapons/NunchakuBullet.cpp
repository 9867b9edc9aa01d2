/*
 * The object turns on a kinematic body until its lifetime ends, and solid and trigger contacts
 * both go to the one Dagger rule, so either kind of collider is treated alike.
 */
#include "weapons/NunchakuBullet.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "weapons/Dagger.h"
#include "weapons/SkillMotion.h"

namespace hb {

HB_REGISTER(NunchakuBullet)

void NunchakuBullet::describe(Describe<NunchakuBullet>& d) {
  d.field("speed", &NunchakuBullet::speed)
      .field("timeToDestroy", &NunchakuBullet::timeToDestroy)
      .field("rigi", &NunchakuBullet::rigi);
}

void NunchakuBullet::onStart() {
  rigi = object().getComponent<RigidBody>();
  // Kinematic, so that a hit can't knock the whirl out of place.
  if (rigi) rigi->setBodyType(RigidBody::BodyType::Kinematic);
}

void NunchakuBullet::onUpdate() {
  SkillMotion::spin(object(), speed, time().delta(), 1);
  life_.tick(*this, timeToDestroy);
}

void NunchakuBullet::onContactBegin(Collider& other) {
  Dagger::bladeTouch(object(), other);
}
void NunchakuBullet::onTriggerBegin(Collider& other) {
  Dagger::bladeTouch(object(), other);
}

}  // namespace hb
