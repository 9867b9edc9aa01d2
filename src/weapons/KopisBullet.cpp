/*
 * Turns and drives the edge every frame while its lifetime runs, and sends solid and trigger
 * contacts through one shared handler, so both kinds of collider give the same result.
 */
#include "weapons/KopisBullet.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "fighters/ContactTags.h"
#include "weapons/SkillMotion.h"
#include "weapons/SkillSide.h"

namespace hb {

HB_REGISTER(KopisBullet)

void KopisBullet::describe(Describe<KopisBullet>& d) {
  d.field("speed", &KopisBullet::speed)
      .field("force", &KopisBullet::force)
      .field("timeToDestroy", &KopisBullet::timeToDestroy)
      .field("rigi", &KopisBullet::rigi);
}

void KopisBullet::onStart() {
  rigi = object().getComponent<RigidBody>();
}

void KopisBullet::onUpdate() {
  float dt = time().delta();
  // Spinning first means the velocity below uses the new right axis; the other order would trail
  // the turn by one frame.
  SkillMotion::spin(object(), speed, dt, 10);
  SkillMotion::velocity(rigi.get(), object().right(), force, dt, 100);
  life_.tick(*this, timeToDestroy);
}

void KopisBullet::touch(Collider& other) {
  const std::string& tag = other.object().tag;
  // The edge starts on its template's layer and changes it only after this first brush.
  if (SkillSide::isOwnFighter(object().tag, tag)) SkillSide::takeSideLayer(object());
  if (tag == tags::kGround) {
    // Takes the edge out of play at once, without relying on when destroy takes effect.
    object().setActive(false);
    scene().destroy(&object());
  }
}

void KopisBullet::onContactBegin(Collider& other) {
  touch(other);
}
void KopisBullet::onTriggerBegin(Collider& other) {
  touch(other);
}

}  // namespace hb
