/*
 * Finds or makes the scene's counter object. `of` creates it for a caller that needs one, while
 * `find` leaves the scene unchanged, so its callers must handle null.
 */
#include "fighters/SkillTally.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace hb {

HB_REGISTER(SkillTally)

void SkillTally::describe(Describe<SkillTally>& d) {
  d.field("skillShots", &SkillTally::skillShots).field("skillHits", &SkillTally::skillHits);
}

SkillTally& SkillTally::of(Scene& scene) {
  if (auto* t = scene.findObjectOfType<SkillTally>()) return *t;
  return *scene.create("SkillTally")->addComponent<SkillTally>();
}

const SkillTally* SkillTally::find(const Scene& scene) {
  return scene.findObjectOfType<SkillTally>();
}

}  // namespace hb
