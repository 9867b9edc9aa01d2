/*
 * Creation settles the starting place, the side tag and the landing point; the start step then
 * reads that tag to choose the layer, so the tag must be in place first. Each physics step aims
 * afresh at EndPoint and pushes the body, while the frame update runs the lifetime and a contact
 * can end the flight early with an explosion.
 */
#include "weapons/MeteoEffect.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "fighters/ContactTags.h"
#include "weapons/SkillExplosion.h"
#include "weapons/SkillLifetime.h"
#include "weapons/SkillMotion.h"

namespace hb {

HB_REGISTER(MeteoEffect)

void MeteoEffect::describe(Describe<MeteoEffect>& d) {
  d.field("StartPoint", &MeteoEffect::StartPoint)
      .field("EndPoint", &MeteoEffect::EndPoint)
      .field("parent", &MeteoEffect::parent)
      .field("prefab", &MeteoEffect::prefab)
      .field("timeToDestoy", &MeteoEffect::timeToDestoy)
      .field("force", &MeteoEffect::force)
      .field("rigi", &MeteoEffect::rigi)
      .field("pos", &MeteoEffect::pos)
      .field("test", &MeteoEffect::test)
      .field("minRandomX", &MeteoEffect::minRandomX)
      .field("maxRandomX", &MeteoEffect::maxRandomX);
}

void MeteoEffect::onCreate() {
  object().setLocalEuler({0, 0, 0});
  if (object().rotation() != 0) object().setRotation(0);
  if (StartPoint) {
    StartPoint->setPosition(kSkyPoint);
    // Without a StartPoint the meteor stays where it was created.
    object().setPosition(StartPoint->position());
  }
  if (parent) object().tag = parent->tag;
  if (EndPoint) {
    Vec2 p = EndPoint->position();
    // With a range of -5 to 5 and a landing point at x 12, the new x lies between 7 and 17; y is
    // kept.
    EndPoint->setPosition({p.x + scene().random().range(minRandomX, maxRandomX), p.y});
  }
}

void MeteoEffect::onStart() {
  if (!rigi) rigi = getComponent<RigidBody>();
  if (object().tag == tags::kSkillP || object().tag == tags::kSkillE)
    object().layer = layers::kMeteor;
  // It starts high above the arena's ceiling: the sky must let it through to the fight.
  PhysicsWorld* world = PhysicsWorld::of(scene());
  if (!world) return;
  auto own = object().getComponents<Collider>();
  // Collisions are ignored per pair of colliders, so two of the meteor's own and three of the
  // sky's take six calls.
  for (Object* sky : scene().findAllWithTag(tags::kSky))
    for (Collider* c : sky->getComponents<Collider>())
      for (Collider* mine : own) world->ignoreCollision(*mine, *c);
}

void MeteoEffect::onPhysicsStep() {
  if (!rigi || !EndPoint) return;
  // Normalized so that the push doesn't grow with distance: an offset of (3, -4) becomes (0.6,
  // -0.8).
  pos = (EndPoint->position() - object().position()).normalized();
  SkillMotion::push(rigi.get(), pos, force, time().fixedDelta(), 100);
}

void MeteoEffect::onUpdate() {
  SkillLifetime::countdown(*this, timeToDestoy);
}

void MeteoEffect::onContactBegin(Collider& other) {
  const std::string& theirs = other.object().tag;
  if (theirs == tags::kSky || theirs == tags::kSkillP || theirs == tags::kSkillE) return;
  SkillExplosion::spawn(scene(), prefab.get(), object().position());
  scene().destroy(&object());
}

}  // namespace hb
