/*
 * Rotation is cleared at start and again on every physics step, so a turn picked up in between
 * doesn't last; the frame update only runs the lifetime down.
 */
#include "weapons/Lightning.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "weapons/SkillLifetime.h"
#include "weapons/SkillSide.h"

namespace hb {

HB_REGISTER(Lightning)

void Lightning::describe(Describe<Lightning>& d) {
  d.field("timeToDestoy", &Lightning::timeToDestoy);
}

void Lightning::standUpright() {
  // No turn and no mirroring: a bolt fired facing left still strikes straight down.
  Vec3 e = object().localEuler();
  if (e.x != 0 || e.y != 0 || e.z != 0) object().setLocalEuler({0, 0, 0});
  // Zero local angles still leave the parent's turn: under a parent rotated by 30 degrees the bolt
  // would lean by 30.
  if (object().parent() && object().rotation() != 0) object().setRotation(0);
}

void Lightning::onStart() {
  standUpright();
}
void Lightning::onPhysicsStep() {
  standUpright();
}

void Lightning::onUpdate() {
  SkillLifetime::countdown(*this, timeToDestoy);
}

void Lightning::onContactBegin(Collider& other) {
  const std::string& own = object().tag;
  const std::string& theirs = other.object().tag;
  if (SkillSide::isFriendly(own, theirs) && theirs != own) SkillSide::takeSideLayer(object());
}

}  // namespace hb
