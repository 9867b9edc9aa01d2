/*
 * Casts the beam anew every frame and places the line, the end glow and the damaging point from
 * the result, so they follow the laser as it moves or turns. The sound runs on its own countdown
 * and doesn't depend on whether the beam hits.
 */
#include "weapons/LaserEffect.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/LineRenderer.h"
#include "engine/physics/PhysicsWorld.h"
#include "frontend/Audio.h"

namespace hb {

HB_REGISTER(LaserEffect)

void LaserEffect::describe(Describe<LaserEffect>& d) {
  d.field("layer", &LaserEffect::layer)
      .field("_lineRenderer", &LaserEffect::_lineRenderer)
      .field("EndLaser", &LaserEffect::EndLaser)
      .field("PointDame", &LaserEffect::PointDame)
      .field("audioManager", &LaserEffect::audioManager)
      .field("nameSource", &LaserEffect::nameSource)
      .field("timetoLoop", &LaserEffect::timetoLoop)
      .field("cloneTime", &LaserEffect::cloneTime);
}

void LaserEffect::onStart() {
  audioManager = Audio::instance;
  if (!audioManager) Log::info("No Found any Source");
  if (PointDame) PointDame->tag = object().tag;
  _lineRenderer = getComponent<LineRenderer>();
  // Starts with a full wait, so the first sound comes after timetoLoop seconds, not at once.
  cloneTime = timetoLoop;
}

void LaserEffect::onUpdate() {
  cloneTime -= time().delta();
  if (cloneTime <= 0) {
    if (audioManager) audioManager->PlaySound(nameSource);
    // Time past zero is dropped: with 0.3 s and a dt of 0.04 the sound repeats every 8 frames, or
    // 0.32 s.
    cloneTime = timetoLoop;
  }
  Vec2 from = object().position();
  if (_lineRenderer) _lineRenderer->SetPosition(0, from);
  // Stays empty when the scene has no physics world, which is then handled like a beam that meets
  // nothing.
  std::optional<RaycastHit> hit;
  if (PhysicsWorld* world = PhysicsWorld::of(scene()))
    hit = world->raycast(from, object().right(), 100, layer.bits);
  if (hit) {
    if (_lineRenderer) _lineRenderer->SetPosition(1, hit->point);
    for (Object* o : {EndLaser.get(), PointDame.get()}) {
      if (!o) continue;
      o->setActive(true);
      o->setPosition(hit->point);
    }
  } else {
    // Toward a far fixed point, not along the beam from the laser.
    if (_lineRenderer) _lineRenderer->SetPosition(1, object().up() * 2000);
    for (Object* o : {EndLaser.get(), PointDame.get()})
      if (o) o->setActive(false);
  }
}

}  // namespace hb
