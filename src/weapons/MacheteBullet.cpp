/*
 * Flies a blade along the right axis it had at start and drags a fighter, picked by the blade's
 * tag, through the scene's Pull. The start step gathers the directions, the body and the Pull that
 * the frame update relies on. Each frame sets the blade's velocity and then applies the drag of
 * whichever flags are on, so styles can be combined. The flight ends by lifetime or, unless
 * checkMulti is on, by a contact.
 */
#include "weapons/MacheteBullet.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "fighters/Pull.h"
#include "frontend/Audio.h"
#include "weapons/SkillDrag.h"
#include "weapons/SkillExplosion.h"
#include "weapons/SkillMotion.h"
#include "weapons/SkillSide.h"

namespace hb {

HB_REGISTER(MacheteBullet)

void MacheteBullet::describe(Describe<MacheteBullet>& d) {
  d.field("force", &MacheteBullet::force)
      .field("timeToDestroy", &MacheteBullet::timeToDestroy)
      .field("checkMulti", &MacheteBullet::checkMulti)
      .field("checkForward", &MacheteBullet::checkForward)
      .field("checkRotat", &MacheteBullet::checkRotat)
      .field("timeToChange", &MacheteBullet::timeToChange)
      .field("rigi", &MacheteBullet::rigi)
      .field("pull", &MacheteBullet::pull)
      .field("prefab", &MacheteBullet::prefab)
      .field("test", &MacheteBullet::test)
      .field("test1", &MacheteBullet::test1)
      .field("test3", &MacheteBullet::test3)
      .field("timeToRotation", &MacheteBullet::timeToRotation)
      .field("audioManager", &MacheteBullet::audioManager)
      .field("nameSound", &MacheteBullet::nameSound)
      .field("cloneTimeVirtual", &MacheteBullet::cloneTimeVirtual);
}

Vec2 MacheteBullet::sweepDirection(float t) {
  // Tested first, so the later checks need only an upper bound: 0.5 fails the 0.4 check, passes
  // the 0.6 one and gives right.
  if (t < 0.2f || t > 1.4f) return {0, 1};
  if (t <= 0.4f) return {1, 1};
  if (t <= 0.6f) return {1, 0};
  if (t <= 0.8f) return {1, -1};
  if (t <= 1.0f) return {0, -1};
  // Up-left, not down-left: the loop closes over the fighter's head.
  if (t <= 1.2f) return {-1, 1};
  return {-1, 0};
}

void MacheteBullet::onStart() {
  audioManager = Audio::instance;
  Vec2 right = object().right();
  test = test1 = Vec3{right.x, right.y, 0};
  if (!rigi) rigi = getComponent<RigidBody>();
  pull = scene().findObjectOfType<Pull>();
  // The kick that starts the dash.
  if (SkillDrag::hasBody(pull.get(), object().tag))
    SkillDrag::drag(pull.get(), object().tag, right * 3);
}

void MacheteBullet::onUpdate() {
  if (lifetime_.tick(*this, timeToDestroy)) return;
  float dt = time().delta();
  const std::string& tag = object().tag;
  SkillMotion::velocity(rigi.get(), Vec2{test.x, test.y}, force, dt, 15);
  if (checkForward) SkillDrag::drag(pull.get(), tag, Vec2{test1.x, test1.y} * 2);
  if (checkMulti) {
    timeToChange -= dt;
    if (timeToChange <= 0) {
      // Only test is reversed, (1, 0) to (-1, 0) and back; test1 keeps the launch direction, so a
      // checkForward pull never turns round.
      test = test * -1.f;
      if (SkillDrag::hasBody(pull.get(), tag)) {
        if (test.x < 0)
          SkillDrag::drag(pull.get(), tag, object().up() * 1.7f);
        else if (test.x > 0)
          SkillDrag::drag(pull.get(), tag, object().right() * 2.3f);
      }
      // The field's set value times the first leg only; later legs last 0.75 seconds.
      timeToChange = 0.75f;
    }
  }
  if (checkRotat) {
    // Past 1.4 seconds the sweep settles on up, so the fighter is pulled upward until the blade
    // goes.
    timeToRotation += dt;
    test3 = sweepDirection(timeToRotation);
    SkillDrag::drag(pull.get(), tag, test3);
  }
}

void MacheteBullet::onContactBegin(Collider& other) {
  if (SkillSide::isFriendly(object().tag, other.object().tag) || checkMulti) return;
  SkillExplosion::spawn(scene(), prefab.get(), object().position());
  scene().destroy(&object());
}

}  // namespace hb
