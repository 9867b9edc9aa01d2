/*
 * Keeps a collider registered with the scene's physics world while it is enabled, and finds the
 * body it belongs to.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/PhysicsRecords.h"

namespace hb {

HB_REGISTER(Collider)

void Collider::describe(Describe<Collider>& d) {
  d.field("isTrigger", &Collider::isTrigger)
      .field("offset", &Collider::offset)
      .field("friction", &Collider::friction)
      .field("bounciness", &Collider::bounciness)
      .field("density", &Collider::density);
}

namespace {
uint32_t nextSerial = 1;
}

Collider::Collider() : serial_(nextSerial++) {}
Collider::~Collider() {
  // The world would otherwise keep ignored pairs that name a collider that is gone.
  if (ignores_ && pairsWorld_) pairsWorld_->forgetCollider(*this);
}

RigidBody* Collider::attachedBody() const {
  // A dirty record may still name the former body, so it is trusted only when clean.
  if (rec_ && rec_->home && !rec_->dirty) return rec_->home->rb;
  // Not built yet: the body it will join before the next step.
  for (const Object* o = &object(); o; o = o->parent())
    for (auto& c : o->components())
      if (auto* rb = dynamic_cast<RigidBody*>(c.get());
          rb && rb->isActiveAndEnabled() && (rb->rec_ || !rb->world_))
        return rb;
  return nullptr;
}

void Collider::onEnable() {
  world_ = PhysicsWorld::of(scene());
  if (world_) world_->addCollider(*this);
}

void Collider::onDisable() {
  // Uses the stored pointer, so the collider leaves the same world it joined.
  if (world_) world_->removeCollider(*this);
  world_ = nullptr;
}

void Collider::onDestroy() {
  // onDisable() clears `world_`, so the world is looked up again here.
  if (PhysicsWorld* w = PhysicsWorld::of(scene())) w->forgetCollider(*this);
}

}  // namespace hb
