/*
 * Draws at start fix how long and which way the plane banks; the frame update then counts timers
 * down through straight flight, banking and straight flight again. Velocity is set after the turn,
 * so the flight follows the new heading in the same frame. A contact doesn't stop any of this.
 */
#include "weapons/PaperPlane.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "weapons/SkillExplosion.h"
#include "weapons/SkillMotion.h"
#include "weapons/SkillSide.h"

namespace hb {

HB_REGISTER(PaperPlane)

void PaperPlane::describe(Describe<PaperPlane>& d) {
  d.field("newForce", &PaperPlane::newForce)
      .field("NewspeedRotation", &PaperPlane::NewspeedRotation)
      .field("NewTimeToChange", &PaperPlane::NewTimeToChange)
      .field("NewTimeToStopRotate", &PaperPlane::NewTimeToStopRotate)
      .field("NewVector", &PaperPlane::NewVector)
      .field("choice", &PaperPlane::choice)
      .field("timeToDestroy", &PaperPlane::timeToDestroy)
      .field("forceToMove", &PaperPlane::forceToMove)
      .field("timeCouter", &PaperPlane::timeCouter)
      .field("speedRotation", &PaperPlane::speedRotation)
      .field("speed", &PaperPlane::speed)
      .field("width", &PaperPlane::width)
      .field("height", &PaperPlane::height)
      .field("x", &PaperPlane::x)
      .field("y", &PaperPlane::y)
      .field("z", &PaperPlane::z)
      .field("rigi", &PaperPlane::rigi)
      .field("timeToChange", &PaperPlane::timeToChange)
      .field("activelMove", &PaperPlane::activelMove)
      .field("prefab", &PaperPlane::prefab);
}

void PaperPlane::onStart() {
  NewTimeToStopRotate = scene().random().range(1.f, NewTimeToStopRotate);
  choice = scene().random().range(0, 2);
  Log::info(std::to_string(choice));
}

void PaperPlane::onUpdate() {
  float dt = time().delta();
  NewTimeToChange -= dt;
  // This timer is not refilled, so once it runs out the branch is entered on every later frame.
  if (NewTimeToChange <= 0) {
    // With a factor of 2 and a frame of 0.02 seconds the turn is 2 * 0.02 * 50 = 2; scaling by dt
    // keeps the rate steady across frame rates.
    float turn = NewspeedRotation * dt * 50;
    SkillMotion::turnForward(object(), choice == 1 ? -turn : turn);
    NewTimeToStopRotate -= dt;
    // A zero factor makes later turns zero, so the plane holds its last heading.
    if (NewTimeToStopRotate <= 0) NewspeedRotation = 0;
  }
  SkillMotion::velocity(rigi.get(), object().right(), newForce, dt, 50);
  life_.tick(*this, timeToDestroy);
}

void PaperPlane::onContactBegin(Collider& other) {
  if (SkillSide::isFriendly(object().tag, other.object().tag)) {
    Log::info("yes");
    return;
  }
  SkillExplosion::spawn(scene(), prefab.get(), object().position());
  // With the collider off, a further touch can't spawn a second explosion.
  if (auto* c = object().getComponent<Collider>()) c->setEnabled(false);
}

}  // namespace hb
