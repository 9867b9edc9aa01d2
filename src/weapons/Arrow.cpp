/*
 * Puts the projectile on its side's layer at start, then lets the first contact that is not
 * friendly replace it with a burst.
 */
#include "weapons/Arrow.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "weapons/SkillExplosion.h"
#include "weapons/SkillSide.h"

namespace hb {

HB_REGISTER(Arrow)

void Arrow::describe(Describe<Arrow>& d) {
  d.field("rigi", &Arrow::rigi).field("prefab", &Arrow::prefab);
}

void Arrow::onStart() {
  SkillSide::takeSideLayer(object());
}

void Arrow::onContactBegin(Collider& other) {
  if (SkillSide::isFriendly(object().tag, other.object().tag)) return;
  // The burst comes first because it takes its position from this object.
  SkillExplosion::spawn(scene(), prefab.get(), object().position());
  scene().destroy(&object());
}

}  // namespace hb
