/*
 * Drives the shot along its right axis every frame until a contact or its lifetime ends it. Both
 * endings leave the same prefabFX burst at the shot's position.
 */
#include "weapons/DolaBulet.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "weapons/SkillExplosion.h"
#include "weapons/SkillMotion.h"
#include "weapons/SkillSide.h"

namespace hb {

HB_REGISTER(DolaBulet)

void DolaBulet::describe(Describe<DolaBulet>& d) {
  d.field("force", &DolaBulet::force)
      .field("timeToDestroy", &DolaBulet::timeToDestroy)
      .field("prefabFX", &DolaBulet::prefabFX)
      .field("rigi", &DolaBulet::rigi);
}

void DolaBulet::onStart() {
  SkillSide::takeSideLayer(object());
}

void DolaBulet::onUpdate() {
  SkillMotion::velocity(rigi.get(), object().right(), force, time().delta(), 10);
  // tick reports the frame on which the lifetime runs out, so this burst is spawned once.
  if (life_.tick(*this, timeToDestroy))
    SkillExplosion::spawn(scene(), prefabFX.get(), object().position());
}

// The test is plain tag equality, not SkillSide::isFriendly, so a friend that carries a different
// tag would still set the shot off.
void DolaBulet::onContactBegin(Collider& other) {
  // Only a skill of its own side is let through (its own fighter is on another layer).
  if (other.object().tag == object().tag) {
    Log::info("yes");
    return;
  }
  SkillExplosion::spawn(scene(), prefabFX.get(), object().position());
  scene().destroy(&object());
}

}  // namespace hb
