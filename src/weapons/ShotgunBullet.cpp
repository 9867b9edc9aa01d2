#include "weapons/ShotgunBullet.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "weapons/SkillSide.h"

namespace hb {

HB_REGISTER(ShotgunBullet)

void ShotgunBullet::describe(Describe<ShotgunBullet>& d) {
  d.field("timeToDestroy", &ShotgunBullet::timeToDestroy).field("bullets", &ShotgunBullet::bullets);
}

void ShotgunBullet::releasePellets() {
  for (const Ref<Object>& b : bullets) {
    if (!b) continue;
    SkillSide::passTag(object(), *b);
    b->setActive(true);
  }
}

// Released on creation and again at start: a pellet that went live before the spread's tag
// was final is tagged again.
void ShotgunBullet::onCreate() {
  releasePellets();
}
void ShotgunBullet::onStart() {
  releasePellets();
}

void ShotgunBullet::onUpdate() {
  life_.tick(*this, timeToDestroy);
}

}  // namespace hb
