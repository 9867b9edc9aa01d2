/*
 * Runs one scene's physics by passing work between the Box2D world, the component sync, the
 * contact pairing and the queries, all owned by Impl. Components register through the add and
 * remove methods, which hand over to the sync. A fixed step brings Box2D up to date with the
 * objects, solves, writes poses back and then delivers contacts. Queries share the same sync but
 * skip it while the scene's transform epoch matches syncedEpoch_ and the sync has nothing pending.
 * Changes to layers or ignored pairs must refilter the affected fixtures, or existing contacts
 * keep the old decision.
 */
#include "engine/physics/PhysicsWorld.h"

#include <chrono>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BodySync.h"
#include "engine/physics/detail/ContactPairing.h"
#include "engine/physics/detail/PhysicsRecords.h"
#include "engine/physics/detail/WorldQueries.h"

namespace hb {

using detail::toB2;

// The Box2D world and the three parts that work on it: contact pairing and delivery, the sync
// of bodies, colliders and joints with their components, and the queries.
struct PhysicsWorld::Impl {
  // Members are built in the order they are declared: the world comes first because the ground
  // body is made in it and the later parts take references to what precedes them. The gravity and
  // matrix_ of the owner are declared before impl_, so they are ready here.
  explicit Impl(PhysicsWorld& w)
      : self(w),
        world(b2Vec2(w.gravity.x, w.gravity.y)),
        ground(makeGround(world)),
        contacts(w.matrix_),
        sync(world, ground, contacts),
        queries(world, sync) {
    // Box2D stores these as plain pointers, so contacts and sync must stay at the same address as
    // long as the world uses them.
    world.SetContactListener(&contacts);
    world.SetContactFilter(&contacts);
    world.SetDestructionListener(&sync);
  }

  static b2Body* makeGround(b2World& world) {
    b2BodyDef def;
    return world.CreateBody(&def);
  }

  /// Takes in the components that came alive before the world was added to the scene.
  void adoptExisting() {
    sync.markAdopted();
    Scene* scene = sync.scene();
    if (!scene) return;
    std::vector<Component*> comps = scene->components();
    // Bodies go in first, then colliders, then joints, whatever their order in the scene, so a
    // joint is added after the bodies it links.
    for (int pass = 0; pass < 3; ++pass)
      for (Component* c : comps) {
        if (!c || !c->isActiveAndEnabled()) continue;
        // A component whose world_ is already set came in through onEnable and must not be added
        // twice.
        if (pass == 0)
          if (auto* rb = dynamic_cast<RigidBody*>(c); rb && !rb->world_) {
            rb->world_ = &self;
            self.addBody(*rb);
          }
        if (pass == 1)
          if (auto* col = dynamic_cast<Collider*>(c); col && !col->world_) {
            col->world_ = &self;
            self.addCollider(*col);
          }
        if (pass == 2)
          if (auto* j = dynamic_cast<Joint*>(c); j && !j->world_) {
            j->world_ = &self;
            self.addJoint(*j);
          }
      }
  }

  PhysicsWorld& self;
  b2World world;
  b2Body* ground;  // the far end of joints connected to nothing
  detail::ContactPairing contacts;
  detail::BodySync sync;
  detail::WorldQueries queries;
};

// ---- PhysicsWorld ----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() {
  // Runs while the Box2D world and its parts still exist; impl_ is destroyed only after this body
  // ends.
  impl_->sync.detachAll();
  impl_->contacts.releaseIgnored();
}

bool PhysicsWorld::loadLayerMatrix(const std::string& path) {
  if (!matrix_.load(path)) return false;
  for (auto& c : impl_->sync.colliders())
    for (b2Fixture* f : c->fixtures) f->Refilter();
  return true;
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
  // An unchanged pair returns early and spares the refiltering.
  if (matrix_.collide(a, b) == collide) return;
  matrix_.set(a, b, collide);
  for (auto& c : impl_->sync.colliders())
    if (c->layer == a || c->layer == b)
      for (b2Fixture* f : c->fixtures) f->Refilter();
}

uint32_t PhysicsWorld::layerMask(std::string_view name) const {
  int i = matrix_.index(name);
  // A layer with index 8 gives 256. An unknown name gives no bits, so it adds nothing when masks
  // are combined.
  return i < 0 ? 0u : 1u << i;
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
  if (&a == &b) return;
  if (!impl_->contacts.setIgnored(a, b, ignore)) return;
  // Lets each collider find the world that holds its ignored pairs. It stays set when a pair is no
  // longer ignored.
  if (ignore) a.pairsWorld_ = b.pairsWorld_ = this;
  for (Collider* c : {&a, &b})
    if (c->rec_)
      for (b2Fixture* f : c->rec_->fixtures) f->Refilter();
}

bool PhysicsWorld::isIgnoringCollision(const Collider& a, const Collider& b) const {
  return impl_->contacts.isIgnored(a, b);
}

void PhysicsWorld::forgetCollider(Collider& c) {
  impl_->contacts.forget(c);
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float length,
                                                uint32_t layerMask) const {
  Vec2 dir = direction.normalized();
  // Written as a negated test so that a NaN length is refused along with zero and negative ones.
  // The direction's own length doesn't matter: from (1, 1) along (0, 5) with length 3 the ray ends
  // at (1, 4).
  if (!(length > 0) || dir.lengthSquared() == 0) return std::nullopt;
  // A const query may still have to bring Box2D up to date, hence the cast.
  const_cast<PhysicsWorld*>(this)->syncForQuery();
  return impl_->queries.nearestHit(toB2(origin), toB2(origin + dir * length), length, layerMask);
}

bool PhysicsWorld::raycastHits(Vec2 origin, Vec2 direction, float length,
                               uint32_t layerMask) const {
  Vec2 dir = direction.normalized();
  if (!(length > 0) || dir.lengthSquared() == 0) return false;
  const_cast<PhysicsWorld*>(this)->syncForQuery();
  return impl_->queries.anyHit(toB2(origin), toB2(origin + dir * length), layerMask);
}

std::vector<Collider*> PhysicsWorld::overlapCircle(Vec2 center, float radius,
                                                   uint32_t layerMask) const {
  const_cast<PhysicsWorld*>(this)->syncForQuery();
  return impl_->queries.overlapCircle(center, radius, layerMask);
}

ContactPoint PhysicsWorld::currentContact() const {
  return impl_->contacts.currentContact();
}

void PhysicsWorld::setAllowSleeping(bool allow) {
  impl_->world.SetAllowSleeping(allow);
}

size_t PhysicsWorld::bodyCount() const {
  return impl_->sync.bodyCount();
}

size_t PhysicsWorld::contactCount() const {
  return static_cast<size_t>(impl_->world.GetContactCount());
}

unsigned long long PhysicsWorld::epochNow() const {
  const Scene* scene = impl_->sync.scene();
  return scene ? scene->transformEpoch() : 0;
}

void PhysicsWorld::syncForQuery() {
  // All three must hold: no transform has changed since the last sync, existing components were
  // adopted, and no sync work is pending. The epoch alone would miss a collider added without a
  // move.
  if (syncedEpoch_ == epochNow() && impl_->sync.adopted() && impl_->sync.clean()) return;
  sync();
}

void PhysicsWorld::sync() {
  Impl& w = *impl_;
  if (!w.sync.adopted()) w.adoptExisting();
  w.contacts.sweep();
  w.sync.syncAll();
  // Taken last, so that transform changes made by the sync itself don't count as new moves.
  syncedEpoch_ = epochNow();
}

void PhysicsWorld::fixedStep(Scene& scene, float dt) {
  Impl& w = *impl_;
  // Comes first because adoption and the epoch both read the scene from the sync.
  w.sync.setScene(&scene);
  b2Vec2 g(gravity.x, gravity.y);
  if (w.world.GetGravity() != g) w.world.SetGravity(g);
  sync();
  // Counted before the solver runs, so the first step is number 1 when its contacts are resolved.
  ++step_;
  auto t0 = std::chrono::steady_clock::now();
  w.world.Step(dt, velocityIterations, positionIterations);
  solverSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // Undoes the temporary spin that RigidBody::moveRotation gives a kinematic body, which would
  // otherwise go on turning in later steps.
  w.sync.restoreAngularVelocities();
  w.sync.checkBreaks(dt);
  w.sync.writeBack();
  // The objects now show the bodies' poses: queries before the next move need no sync.
  if (w.sync.clean()) syncedEpoch_ = epochNow();
  // Last, after the solver has returned and the poses are written, so callbacks see the moved
  // objects and may change the physics.
  w.contacts.resolve(step_);
}

void PhysicsWorld::objectReparented(Scene& scene, Object& o) {
  // A reparenting can come before the first fixed step, so the scene is passed on here as well.
  impl_->sync.setScene(&scene);
  impl_->sync.reparented(o);
}

// ---- Components come and go ----------------------------------------------------------------

void PhysicsWorld::addBody(RigidBody& rb) {
  impl_->sync.addBody(rb);
}

void PhysicsWorld::noteAngularRestore() {
  impl_->sync.noteAngularRestore();
}

void PhysicsWorld::refreshBody(RigidBody& rb) {
  impl_->sync.refreshBody(rb);
}

void PhysicsWorld::removeBody(RigidBody& rb) {
  impl_->sync.removeBody(rb);
}

void PhysicsWorld::addCollider(Collider& c) {
  impl_->sync.addCollider(c);
}

void PhysicsWorld::removeCollider(Collider& c) {
  impl_->sync.removeCollider(c);
}

void PhysicsWorld::addJoint(Joint& j) {
  impl_->sync.addJoint(j);
}

void PhysicsWorld::removeJoint(Joint& j) {
  impl_->sync.removeJoint(j);
}

}  // namespace hb
