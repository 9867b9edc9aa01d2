/*
 * Flies the shot until a touch, its timer or an outside call reaches explode. That method runs its
 * burst once: it turns the shot into a still, hidden object, spawns the blast and leaves
 * waitDestroy to remove the object later. onUpdate keeps running during that wait, so the burst
 * also has to clear the state that drives the flight.
 */
#include "weapons/HideClone.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "weapons/SkillExplosion.h"
#include "weapons/SkillMotion.h"
#include "weapons/SkillSide.h"

namespace hb {

HB_REGISTER(HideClone)

void HideClone::describe(Describe<HideClone>& d) {
  d.field("rigi", &HideClone::rigi)
      .field("prefab", &HideClone::prefab)
      .field("Clone", &HideClone::Clone)
      .field("force", &HideClone::force)
      .field("forceRotate", &HideClone::forceRotate)
      .field("forceRotateMin", &HideClone::forceRotateMin)
      .field("forceRotateMax", &HideClone::forceRotateMax)
      .field("timeToDestroyAffterBoom", &HideClone::timeToDestroyAffterBoom)
      .field("parent", &HideClone::parent)
      .field("exploreNow", &HideClone::exploreNow)
      .field("activelExploreNow", &HideClone::activelExploreNow);
  d.method("explode", &HideClone::explode);
  d.routine("waitDestroy", &HideClone::waitDestroy);
}

void HideClone::onStart() {
  SkillSide::takeSideLayer(object());
  if (parent) SkillSide::passTag(*parent, object());
  // Replaces whatever forceRotate the template set; an equal minimum and maximum give a fixed
  // rate.
  forceRotate = scene().random().range(forceRotateMin, forceRotateMax);
}

void HideClone::onUpdate() {
  float dt = time().delta();
  // The spin comes before the velocity, so the shot flies along the axis it has just turned to and
  // its path curves.
  if (forceRotateMin != 0 || forceRotateMax != 0) SkillMotion::spin(object(), forceRotate, dt, 10);
  SkillMotion::velocity(rigi.get(), object().right(), force, dt, 30);
  // Counts down even while exploreNow is false, so setting the flag after the time is up bursts
  // the shot on its next update.
  activelExploreNow -= dt;
  if (activelExploreNow <= 0 && exploreNow) {
    explode();
    activelExploreNow = 999;
  }
}

void HideClone::onContactBegin(Collider& other) {
  if (!SkillSide::isFriendly(object().tag, other.object().tag)) explode();
}

void HideClone::explode() {
  // Touch and timer can both lead here, and the flag stops a second blast and a second wait.
  // Without a prefab the flag stays unset and the shot flies on.
  if (!prefab || exploded_) return;
  exploded_ = true;
  if (Clone) Clone->setActive(false);
  if (auto* sprite = object().getComponent<SpriteRenderer>()) sprite->setEnabled(false);
  if (auto* c = object().getComponent<Collider>()) c->setEnabled(false);
  if (rigi) {
    // A kinematic body ignores gravity and forces but still moves by its velocity, so that has to
    // be zeroed as well.
    rigi->setBodyType(RigidBody::BodyType::Kinematic);
    rigi->setVelocity({0, 0});
  }
  force = 0;
  SkillExplosion::spawn(scene(), prefab.get(), object().position());
  startRoutine(waitDestroy());
}

Routine HideClone::waitDestroy() {
  co_await seconds(timeToDestroyAffterBoom);
  scene().destroy(&object());
}

}  // namespace hb
