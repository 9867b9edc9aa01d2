/*
 * Throws the mace head, a separate object, while this component stays on the effect that steers
 * it. onStart takes the head's body, collider and joint; onUpdate drives the body until the time
 * is up or a contact calls pullBack, which hands the head over to the joint and starts the wait
 * that ends the effect.
 */
#include "weapons/HoloMaceEffect.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/DistanceJoint.h"
#include "engine/physics/RigidBody.h"
#include "weapons/SkillMotion.h"
#include "weapons/SkillSide.h"

namespace hb {

HB_REGISTER(HoloMaceEffect)

void HoloMaceEffect::describe(Describe<HoloMaceEffect>& d) {
  d.field("mainWeapon", &HoloMaceEffect::mainWeapon)
      .field("force", &HoloMaceEffect::force)
      .field("checkToBack", &HoloMaceEffect::checkToBack)
      .field("timeToback", &HoloMaceEffect::timeToback)
      .field("timeToDestroy", &HoloMaceEffect::timeToDestroy)
      .field("rigi", &HoloMaceEffect::rigi)
      .field("coll", &HoloMaceEffect::coll)
      .field("distanceJ", &HoloMaceEffect::distanceJ);
}

void HoloMaceEffect::onStart() {
  if (!mainWeapon) return;
  mainWeapon->tag = object().tag;
  rigi = mainWeapon->getComponent<RigidBody>();
  coll = mainWeapon->getComponent<Collider>();
  distanceJ = mainWeapon->getComponent<DistanceJoint>();
  // An enabled joint would hold the head back during the throw.
  if (distanceJ) distanceJ->setEnabled(false);
}

void HoloMaceEffect::onUpdate() {
  float dt = time().delta();
  timeToback -= dt;
  // The direction is the effect's right axis, not the head's, so a head that tumbles still flies
  // straight. Once checkToBack is set the drive stops, or it would work against the joint.
  if (!checkToBack) SkillMotion::velocity(rigi.get(), object().right(), force, dt, 50);
  if (timeToback <= 0) pullBack();
}

void HoloMaceEffect::onContactBegin(Collider& other) {
  if (SkillSide::isFriendly(object().tag, other.object().tag)) {
    Log::info("yes");
    return;
  }
  pullBack();
}

void HoloMaceEffect::pullBack() {
  checkToBack = true;
  // As a trigger the head no longer bumps into things on its way back.
  if (coll) coll->isTrigger = true;
  if (distanceJ) distanceJ->setEnabled(true);
  startRoutine(destroyLater());
}

Routine HoloMaceEffect::destroyLater() {
  co_await seconds(timeToDestroy);
  scene().destroy(&object());
}

}  // namespace hb
