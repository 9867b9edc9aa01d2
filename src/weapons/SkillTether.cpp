/*
 * Rewrites a two-point line in each late update, leaving it as it was while the line or target is
 * unset.
 */
#include "weapons/SkillTether.h"

#include "engine/core/Object.h"
#include "engine/gfx/LineRenderer.h"

namespace hb {

HB_REGISTER(SkillTether)

void SkillTether::describe(Describe<SkillTether>& d) {
  d.field("target", &SkillTether::target).field("line", &SkillTether::line);
}

void SkillTether::onStart() {
  if (!line) line = getComponent<LineRenderer>();
}

void SkillTether::onLateUpdate() {
  if (!line || !target) return;
  line->setPositionCount(2);
  // Both points below are world positions, not offsets from this object.
  line->useWorldSpace = true;
  line->SetPosition(0, object().position());
  line->SetPosition(1, target->position());
}

}  // namespace hb
