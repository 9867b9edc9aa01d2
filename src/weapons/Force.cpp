/*
 * Thrusts the shot forward each frame while timeToDestroy counts down, and answers each unfriendly
 * touch with a burst. With a CLone, the first burst also clears the state that later frames and
 * touches would use, and the stopped object stays until the countdown ends.
 */
#include "weapons/Force.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "weapons/SkillExplosion.h"
#include "weapons/SkillLifetime.h"
#include "weapons/SkillMotion.h"
#include "weapons/SkillSide.h"

namespace hb {

HB_REGISTER(Force)

void Force::describe(Describe<Force>& d) {
  d.field("rigi", &Force::rigi)
      .field("timeToDestroy", &Force::timeToDestroy)
      .field("force", &Force::force)
      .field("prefab", &Force::prefab)
      .field("CLone", &Force::CLone);
}

void Force::onStart() {
  SkillSide::takeSideLayer(object());
}

void Force::onUpdate() {
  SkillMotion::push(rigi.get(), object().right(), force, time().delta(), 100);
  SkillLifetime::countdown(*this, timeToDestroy);
}

void Force::onContactBegin(Collider& other) {
  if (SkillSide::isFriendly(object().tag, other.object().tag)) return;
  SkillExplosion::spawn(scene(), prefab.get(), object().position());
  // The object's own sprite is hidden by the first burst in both modes, even when the shot flies
  // on.
  if (auto* sprite = object().getComponent<SpriteRenderer>()) sprite->setEnabled(false);
  if (!CLone) return;
  prefab = nullptr;  // one burst only
  CLone->setActive(false);
  // Without this the next onUpdate would push the body again after its velocity is cleared.
  force = 0;
  if (rigi) rigi->setVelocity({0, 0});
}

}  // namespace hb
