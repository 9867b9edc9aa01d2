/*
 * Takes the scene's `Pull` at start unless one is already set, then in each late update copies the
 * position of the body that matches the object's tag.
 */
#include "weapons/SkillRider.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "fighters/ContactTags.h"
#include "fighters/Pull.h"

namespace hb {

HB_REGISTER(SkillRider)

void SkillRider::describe(Describe<SkillRider>& d) {
  d.field("pull", &SkillRider::pull);
}

void SkillRider::onStart() {
  if (!pull) pull = scene().findObjectOfType<Pull>();
}

void SkillRider::onLateUpdate() {
  if (!pull) return;
  RigidBody* body = nullptr;
  if (object().tag == tags::kSkillP)
    body = pull->rigi.get();
  else if (object().tag == tags::kSkillE)
    body = pull->rigiP2.get();
  // Only the position is copied; the object keeps its own rotation.
  if (body) object().setPosition(body->object().position());
}

}  // namespace hb
