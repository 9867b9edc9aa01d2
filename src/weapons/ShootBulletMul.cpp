/*
 * Bullets get their side tag on creation, before this code shows them; each frame then counts the
 * delays down and sets the velocity of those whose delay has run out.
 */
#include "weapons/ShootBulletMul.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "weapons/SkillMotion.h"
#include "weapons/SkillSide.h"

namespace hb {

HB_REGISTER(ShootBulletMul)

void ShootBulletMul::describe(Describe<ShootBulletMul>& d) {
  d.field("force", &ShootBulletMul::force)
      .field("timeToDestroy", &ShootBulletMul::timeToDestroy)
      .field("B", &ShootBulletMul::B);
}

void ShootBulletMul::onCreate() {
  for (bullets& b : B)
    if (b.bullet) SkillSide::passTag(object(), *b.bullet);
}

void ShootBulletMul::onUpdate() {
  float dt = time().delta();
  for (bullets& b : B) {
    b.timeToFire -= dt;
    // A bullet that burst is gone; the others keep flying.
    if (b.timeToFire > 0 || !b.bullet) continue;
    b.bullet->setActive(true);
    // The direction is read anew each frame, so turning the launcher also turns bullets already in
    // flight.
    SkillMotion::velocity(b.bullet->getComponent<RigidBody>(), object().right(), force, dt, 10);
  }
  life_.tick(*this, timeToDestroy);
}

}  // namespace hb
