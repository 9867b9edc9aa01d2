#include "weapons/SkillShatter.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "fighters/ContactTags.h"
#include "weapons/SkillExplosion.h"

namespace hb {

HB_REGISTER(SkillShatter)

void SkillShatter::describe(Describe<SkillShatter>& d) {
  d.field("prefab", &SkillShatter::prefab);
}

void SkillShatter::onContactBegin(Collider& other) {
  // The touches that break a DestroyBullet: any but one enemy weapon meeting another.
  if (object().tag == tags::kWeaponEnemy && other.object().tag == tags::kWeaponEnemy) return;
  // A piece that touches two things in one step breaks only once.
  if (broken_) return;
  broken_ = true;
  SkillExplosion::spawn(scene(), prefab.get(), object().position());
}

}  // namespace hb
