/*
 * Hands its own side tag to three arrows at creation, then counts their delays down side by side
 * and activates each when its delay is used up. The volley's own lifetime runs from the same
 * updates, so a delay longer than timeToDestroy never gets its arrow shown.
 */
#include "weapons/CrossBowArrow.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "weapons/SkillSide.h"

namespace hb {

HB_REGISTER(CrossBowArrow)

void CrossBowArrow::describe(Describe<CrossBowArrow>& d) {
  d.field("timeToFire", &CrossBowArrow::timeToFire)
      .field("force", &CrossBowArrow::force)
      .field("timeToDestroy", &CrossBowArrow::timeToDestroy)
      .field("arrow1", &CrossBowArrow::arrow1)
      .field("timeToFire1", &CrossBowArrow::timeToFire1)
      .field("arrow2", &CrossBowArrow::arrow2)
      .field("timeToFire2", &CrossBowArrow::timeToFire2)
      .field("arrow3", &CrossBowArrow::arrow3)
      .field("timeToFire3", &CrossBowArrow::timeToFire3);
}

void CrossBowArrow::onCreate() {
  for (Object* a : {arrow1.get(), arrow2.get(), arrow3.get()})
    if (a) SkillSide::passTag(object(), *a);
}

void CrossBowArrow::onUpdate() {
  float dt = time().delta();
  struct Shot {
    // References, so that the subtraction below reaches the component's fields; with copies each
    // delay would start over every frame.
    Ref<Object>& arrow;
    float& wait;
  };
  for (Shot s : {Shot{arrow1, timeToFire1}, Shot{arrow2, timeToFire2}, Shot{arrow3, timeToFire3}}) {
    s.wait -= dt;
    // A delay of 0 shows its arrow on the first update. The delay stays at or below zero
    // afterwards, and the activeSelf test avoids activating an arrow that is already shown.
    if (s.wait <= 0 && s.arrow && !s.arrow->activeSelf()) s.arrow->setActive(true);
  }
  life_.tick(*this, timeToDestroy);
}

}  // namespace hb
