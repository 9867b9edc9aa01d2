/*
 * Flies along its right axis while a child blade spins, and sends solid and trigger touches
 * through one shared rule. That rule is static and works only on the object passed in, so other
 * weapons can use it without being a Dagger.
 */
#include "weapons/Dagger.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "fighters/ContactTags.h"
#include "weapons/SkillMotion.h"
#include "weapons/SkillSide.h"

namespace hb {

HB_REGISTER(Dagger)

void Dagger::describe(Describe<Dagger>& d) {
  d.field("speed", &Dagger::speed)
      .field("rigi", &Dagger::rigi)
      .field("force", &Dagger::force)
      .field("timeToDestroy", &Dagger::timeToDestroy)
      .field("bullet", &Dagger::bullet);
}

void Dagger::onStart() {
  // Replaces whatever body was set in the data with the one on this object.
  rigi = object().getComponent<RigidBody>();
}

void Dagger::onUpdate() {
  float dt = time().delta();
  if (bullet) SkillMotion::spin(*bullet, speed, dt, 1);
  SkillMotion::velocity(rigi.get(), object().right(), force, dt, 100);
  life_.tick(*this, timeToDestroy);
}

void Dagger::bladeTouch(Object& self, const Collider& other) {
  const std::string& tag = other.object().tag;
  if (SkillSide::isOwnFighter(self.tag, tag)) {
    // The layer is taken before the tag is cleared, because the side is read from the tag and
    // would be lost afterwards.
    SkillSide::takeSideLayer(self);
    self.tag = tags::kUntagged;
  } else if (tag == tags::kGround) {
    // Hidden: every sprite of it goes dark, the object stays until its lifetime ends.
    for (SpriteRenderer* s : self.getComponentsInChildren<SpriteRenderer>(true))
      s->setEnabled(false);
    // Only the tag and the sprites change, so the dagger keeps moving unseen. A touch that is
    // neither the own fighter nor the ground leaves it as it was.
    self.tag = tags::kUntagged;
  }
}

void Dagger::onContactBegin(Collider& other) {
  bladeTouch(object(), other);
}
void Dagger::onTriggerBegin(Collider& other) {
  bladeTouch(object(), other);
}

}  // namespace hb
