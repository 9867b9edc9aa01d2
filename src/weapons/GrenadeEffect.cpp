/*
 * Moves the grenade from a flight state to a blast state, using its tag and its two colliders as
 * the switch. onStart stores the side tag and sets up flight, onUpdate burns the fuse and thrusts,
 * and explode swaps everything over and starts the wait that destroys the object. A hit stops the
 * thrust but leaves the fuse running.
 */
#include "weapons/GrenadeEffect.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "fighters/ContactTags.h"
#include "frontend/Audio.h"
#include "weapons/SkillExplosion.h"
#include "weapons/SkillMotion.h"
#include "weapons/SkillSide.h"

namespace hb {

HB_REGISTER(GrenadeEffect)

void GrenadeEffect::describe(Describe<GrenadeEffect>& d) {
  d.field("rigi", &GrenadeEffect::rigi)
      .field("prefab", &GrenadeEffect::prefab)
      .field("nameTag", &GrenadeEffect::nameTag)
      .field("box1", &GrenadeEffect::box1)
      .field("box2", &GrenadeEffect::box2)
      .field("force", &GrenadeEffect::force)
      .field("timeToDestroyAffterBoom", &GrenadeEffect::timeToDestroyAffterBoom)
      .field("timeToBoom", &GrenadeEffect::timeToBoom)
      .field("sprite", &GrenadeEffect::sprite)
      .field("audioManager", &GrenadeEffect::audioManager)
      .field("nameSource", &GrenadeEffect::nameSource);
  d.method("explode", &GrenadeEffect::explode);
  d.routine("waitDestroy", &GrenadeEffect::waitDestroy);
}

void GrenadeEffect::onStart() {
  audioManager = Audio::instance;
  if (!audioManager) Log::info("No Find any Sound");
  // Must be read before the tag is replaced below, since explode restores the side from this copy.
  nameTag = object().tag;
  SkillSide::takeSideLayer(object());
  // Harmless until it bursts.
  object().tag = tags::kUntagged;
  if (box1) box1->setEnabled(true);
  if (box2) box2->setEnabled(false);
  sprite = object().getComponent<SpriteRenderer>();
}

void GrenadeEffect::onUpdate() {
  float dt = time().delta();
  timeToBoom -= dt;
  // The thrust wears off by itself: a force of 1.5 pushes for about 1.5 s of the default 2 s fuse.
  if (force > 0) {
    SkillMotion::push(rigi.get(), object().right(), force, dt, 50);
    force -= dt;
  }
  if (timeToBoom <= 0) explode();
}

void GrenadeEffect::onContactBegin(Collider& other) {
  // Compares the stored tag, because the object's own tag says nothing of its side during flight.
  if (SkillSide::isFriendly(nameTag, other.object().tag)) {
    Log::info("yes");
    return;
  }
  force = 0;
}

void GrenadeEffect::explode() {
  if (!prefab) return;
  if (audioManager && !nameSource.empty()) audioManager->PlaySound(nameSource);
  force = 0;
  // The side tag is back before the blast circle is switched on, so whatever the circle touches
  // meets the right side.
  object().tag = nameTag;
  if (sprite) sprite->setEnabled(false);
  if (box1) box1->setEnabled(false);
  if (box2) box2->setEnabled(true);
  SkillExplosion::spawn(scene(), prefab.get(), object().position());
  // Keeps onUpdate from calling explode again on each frame of the wait before the object is
  // destroyed.
  timeToBoom = 999;
  startRoutine(waitDestroy());
}

Routine GrenadeEffect::waitDestroy() {
  co_await seconds(timeToDestroyAffterBoom);
  scene().destroy(&object());
}

}  // namespace hb
