/*
 * Passes on the tag the object carries at creation; a later change of that tag is not relayed from
 * here.
 */
#include "weapons/SkillSideRelay.h"

#include "engine/core/Object.h"
#include "weapons/SkillSide.h"

namespace hb {

HB_REGISTER(SkillSideRelay)

void SkillSideRelay::describe(Describe<SkillSideRelay>& d) {
  d.field("targets", &SkillSideRelay::targets).field("sideLayer", &SkillSideRelay::sideLayer);
}

void SkillSideRelay::onCreate() {
  if (sideLayer) SkillSide::takeSideLayer(object());
  for (const Ref<Object>& t : targets) {
    if (!t) continue;
    // The tag goes first because takeSideLayer() reads the part's own tag.
    SkillSide::passTag(object(), *t);
    if (sideLayer) SkillSide::takeSideLayer(*t);
  }
}

}  // namespace hb
