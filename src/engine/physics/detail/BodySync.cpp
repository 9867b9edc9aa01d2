/*
 * Mirrors live components into a Box2D world through heap records that component and Box2D user
 * data both point to. Adding a component makes its record; a body gets its Box2D twin at once,
 * while fixtures and joints wait for syncAll. That call compares fields and transform revisions
 * with the values stored in the records, then rebuilds colliders, corrects masses and builds
 * joints, in that order because each stage uses the result of the one before. After the physics
 * step, writeBack carries the poses to the objects, relying on the parents-first order that
 * syncAll established.
 */
#include "engine/physics/detail/BodySync.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/ContactPairing.h"

namespace hb::detail {

namespace {

/// Sum of transform revisions from `o` up to (not including) `stop`: it changes whenever any
/// object on the way is moved by code (revisions only grow).
unsigned chainRevision(const Object* o, const Object* stop = nullptr) {
  // Callers compare the sum only for equality, so unsigned wrap-around does no harm.
  unsigned s = 0;
  for (; o && o != stop; o = o->parent()) s += o->transformRevision();
  return s;
}

// A root has depth 0 and its child depth 1, so sorting by this value puts parents before their
// descendants.
int depthOf(const Object* o) {
  int d = 0;
  for (o = o->parent(); o; o = o->parent()) ++d;
  return d;
}

b2BodyType b2TypeOf(RigidBody::BodyType t) {
  switch (t) {
    case RigidBody::BodyType::Kinematic:
      return b2_kinematicBody;
    case RigidBody::BodyType::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

/// The frame of a body as an affine transform.
Affine2 frameOf(const b2Transform& xf) {
  // (a, b) is the image of the x axis: a quarter turn gives a = 0, b = 1, c = -1, d = 0. There is
  // no scale in it, so multiplying by its inverse leaves an object's scale and mirroring in the
  // result.
  Affine2 m;
  m.a = xf.q.c;
  m.b = xf.q.s;
  m.c = -xf.q.s;
  m.d = xf.q.c;
  m.t = fromB2(xf.p);
  return m;
}

// The tolerance is absolute for each entry. A NaN makes every comparison false, so such a
// transform counts as changed.
bool nearlySame(const Affine2& x, const Affine2& y) {
  const float e = 1e-4f;
  return std::fabs(x.a - y.a) < e && std::fabs(x.b - y.b) < e && std::fabs(x.c - y.c) < e &&
         std::fabs(x.d - y.d) < e && std::fabs(x.t.x - y.t.x) < e && std::fabs(x.t.y - y.t.y) < e;
}

/// wrapAngle for values that are usually close to the range already (no fmod).
float nearWrap(float d) {
  // Up to 540 in size, one turn is enough to bring the value back: 350 becomes -10 and -190
  // becomes 170.
  if (d > 540.0f || d < -540.0f) return wrapAngle(d);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

// Sorts a tilt about x or y into flipped or not flipped: 170 is a half turn, 350 wraps to -10 and
// is not.
bool isHalfTurn(float deg) {
  return std::fabs(nearWrap(deg)) > 90.0f;
}

// fmod leaves a value smaller than one full turn and keeps its sign, so a single correction is
// enough: 1.5 pi becomes -0.5 pi.
float wrapRadians(float r) {
  r = std::fmod(r, 2 * kPi);
  if (r > kPi) r -= 2 * kPi;
  if (r <= -kPi) r += 2 * kPi;
  return r;
}

/// A Box2D polygon only from corners it accepts (it asserts on degenerate ones).
bool makePolygon(const std::vector<Vec2>& pts, b2PolygonShape& out) {
  // Each point is compared with all kept ones, not just its neighbour, and dropped when closer
  // than half the linear slop. The test for a full array comes first, so one more point then
  // rejects the polygon even if it would have been welded.
  b2Vec2 v[b2_maxPolygonVertices];
  int n = 0;
  const float weld = 0.5f * b2_linearSlop;
  for (Vec2 p : pts) {
    if (n == b2_maxPolygonVertices) return false;
    bool unique = true;
    for (int i = 0; i < n && unique; ++i) unique = b2DistanceSquared(v[i], toB2(p)) >= weld * weld;
    if (unique) v[n++] = toB2(p);
  }
  if (n < 3) return false;
  // The cross products add up to twice the signed area: a unit square from the origin gives 0 + 1
  // + 1 + 0 = 2, hence area 1. The absolute value accepts either winding.
  float area = 0;
  for (int i = 0; i < n; ++i) area += b2Cross(v[i], v[(i + 1) % n]);
  if (std::fabs(area) * 0.5f < 1e-5f) return false;
  out.Set(v, n);
  return true;
}

}  // namespace

// Box2D calls this for joints it destroys along with a body. A zero pointer marks a joint that
// destroyJoint has already cut loose from its record.
void BodySync::SayGoodbye(b2Joint* j) {
  // A body went with its joints; its record is cleaned up by the caller.
  if (auto* r = reinterpret_cast<JointRec*>(j->GetUserData().pointer)) r->j = nullptr;
}

// ---- Components come and go ------------------------------------------------------------------

void BodySync::addBody(RigidBody& rb) {
  // The new body may now be the nearest one for colliders below that sat on a higher body or on
  // their own static one, so the whole subtree is looked at again. Joints that were waiting for
  // this body get another try.
  scene_ = &rb.scene();
  if (rb.rec_) return;
  makeBody(rb);
  markSubtreeDirty(rb.object());
  retryJoints_ = true;
}

// Mass is applied here too instead of waiting for syncAll, so values read from the body right
// after a change of kind are current.
void BodySync::refreshBody(RigidBody& rb) {
  if (!rb.rec_) return;
  pollBody(*rb.rec_);
  if (rb.rec_->massDirty) applyMass(*rb.rec_);
  // A kinematic body changed kind mid-step keeps no one-step spin.
  if (rb.bodyType != RigidBody::BodyType::Kinematic) rb.rec_->restoreAngular = false;
}

void BodySync::removeBody(RigidBody& rb) {
  BodyRec* r = rb.rec_;
  if (!r) return;
  // Its colliders find a new home before the next step (the next body up, or static); their
  // contacts resolve after that step, so a weapon taken into a limb's body keeps touching.
  ++fixtureRevision_;
  // DestroyBody below frees these fixtures itself. The records must forget them first, or a later
  // leaveHome would destroy them a second time through a dead body.
  for (ColliderRec* cr : r->colliders) {
    cr->fixtures.clear();
    cr->home = nullptr;
    markDirty(*cr);
  }
  r->colliders.clear();
  // A copy is walked because destroyJoint erases from r->joints.
  std::vector<JointRec*> js = r->joints;
  for (JointRec* jr : js) destroyJoint(*jr);
  retryJoints_ = true;
  // makeBody starts a body with these values, so one enabled again begins at rest unless a
  // velocity is set in between.
  rb.velocity_ = {};
  rb.angularVelocity_ = 0;
  // Destroying a body ends its contacts, which Box2D reports to a contact listener. The records
  // behind the user data are therefore erased only afterwards.
  world_.DestroyBody(r->body);
  rb.rec_ = nullptr;
  auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](auto& u) { return u.get() == r; });
  bodies_.erase(it);
}

// No fixture is made yet; the record only joins the dirty list, so several changes before a step
// cost one build.
void BodySync::addCollider(Collider& c) {
  scene_ = &c.scene();
  if (c.rec_) return;
  auto r = std::make_unique<ColliderRec>();
  r->collider = &c;
  r->object = &c.object();
  r->id = c.serial();
  r->layer = layerOf(&c.object());
  c.rec_ = r.get();
  markDirty(*r);
  colliders_.push_back(std::move(r));
}

void BodySync::removeCollider(Collider& c) {
  ColliderRec* r = c.rec_;
  if (!r) return;
  // Fixtures go first, then the implicit static body that may have carried them, then the pairs,
  // while the record they refer to still exists.
  leaveHome(*r);
  dropOwnStatic(*r);
  contacts_.endPairsOf(r);
  // The entry is nulled rather than erased because syncAll may be walking the list by index when a
  // callback removes a collider.
  if (r->listed)
    std::replace(dirtyList_.begin(), dirtyList_.end(), r, static_cast<ColliderRec*>(nullptr));
  c.rec_ = nullptr;
  auto it =
      std::find_if(colliders_.begin(), colliders_.end(), [&](auto& u) { return u.get() == r; });
  colliders_.erase(it);
}

void BodySync::addJoint(Joint& j) {
  scene_ = &j.scene();
  if (j.rec_) return;
  auto r = std::make_unique<JointRec>();
  r->joint = &j;
  j.rec_ = r.get();
  joints_.push_back(std::move(r));
  // The Box2D joint needs live bodies at its ends, which may be added later in the same frame, so
  // building is left to syncAll.
  retryJoints_ = true;
}

void BodySync::removeJoint(Joint& j) {
  JointRec* r = j.rec_;
  if (!r) return;
  destroyJoint(*r);
  // The count follows the flags in the records, so a record that goes must take its share along.
  if (r->breakable) --breakable_;
  j.rec_ = nullptr;
  auto it = std::find_if(joints_.begin(), joints_.end(), [&](auto& u) { return u.get() == r; });
  joints_.erase(it);
}

void BodySync::reparented(Object& o) {
  std::vector<Object*> stack{&o};
  while (!stack.empty()) {
    Object* x = stack.back();
    stack.pop_back();
    for (auto& c : x->components()) {
      if (auto* rb = dynamic_cast<RigidBody*>(c.get()); rb && rb->rec_) {
        rb->rec_->depth = depthOf(x);
        // The revision sum can't be trusted to show this change: an old chain of 3 + 4 and a new
        // one of 5 + 2 both give 7. The flag forces the pose to be read again.
        rb->rec_->forceTeleport = true;
        orderDirty_ = true;
      } else if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->rec_) {
        markDirty(*col->rec_);
      }
    }
    for (auto& ch : x->children()) stack.push_back(ch.get());
  }
}

// Only the back pointers are cleared; the records and Box2D objects are not destroyed here.
void BodySync::detachAll() {
  for (auto& r : bodies_) r->rb->rec_ = nullptr, r->rb->world_ = nullptr;
  for (auto& c : colliders_) c->collider->rec_ = nullptr, c->collider->world_ = nullptr;
  for (auto& j : joints_) j->joint->rec_ = nullptr, j->joint->world_ = nullptr;
}

// ---- Each step -------------------------------------------------------------------------------

void BodySync::syncAll() {
  // writeBack depends on this order and does not sort for itself.
  sortBodies();
  // Each body with its own colliders and joints, while their objects are in the cache. No user
  // callback runs in this walk.
  const Object* chainParent = reinterpret_cast<const Object*>(this);  // nothing yet
  unsigned parentChain = 0;
  for (auto& rp : bodies_) {
    BodyRec& r = *rp;
    pollBody(r);
    // Teleports move no other object: one sum per parent serves its siblings.
    const Object* par = r.object->parent();
    // The cache starts with this object's own address, which differs from any parent and from the
    // null of a root, so the first body always fills it.
    if (par != chainParent) {
      chainParent = par;
      parentChain = chainRevision(par);
    }
    // Equals chainRevision of the object itself, so it can be compared with the sums stored by
    // makeBody and writeBack.
    unsigned rev = r.object->transformRevision() + parentChain;
    if (rev != r.chainRev || r.forceTeleport) {
      r.chainRev = rev;
      teleport(r);
    }
    for (ColliderRec* cr : r.colliders)
      if (!cr->dirty) pollCollider(*cr);
    // A joint is listed with both of its bodies; the test for its own one polls it once.
    for (JointRec* jr : r.joints)
      if (jr->own == &r) {
        jr->joint->poll(*jr);
        // A limit of 1e30 or more means unbreakable. The counter changes only when the flag flips,
        // which lets checkBreaks return at once when it is zero.
        bool breaks = jr->joint->breakForce < 1e30f || jr->joint->breakTorque < 1e30f;
        if (breaks != jr->breakable) {
          jr->breakable = breaks;
          breakable_ += breaks ? 1 : -1;
        }
      }
  }
  // Colliders on an implicit static body are in no body's list, so the walk above doesn't reach
  // them.
  for (size_t i = 0; i < staticList_.size(); ++i)
    if (!staticList_[i]->dirty) pollCollider(*staticList_[i]);
  // Rebuilds may deliver ends (a trigger turned solid), whose callbacks may add or remove
  // colliders: removed ones leave a null here, added ones join the end of the list.
  for (size_t i = 0; i < dirtyList_.size(); ++i) {
    ColliderRec* cr = dirtyList_[i];
    if (!cr) continue;
    // Cleared before the rebuild, so that marking the collider again during it adds a new entry,
    // which this loop still reaches because it rereads the size.
    cr->listed = false;
    if (cr->dirty) rehome(*cr);
  }
  dirtyList_.clear();
  // Masses wait for the rebuilds because they derive from the fixtures, and both build and
  // leaveHome ask for a new mass.
  if (anyMassDirty_) {
    anyMassDirty_ = false;
    for (auto& r : bodies_)
      if (r->massDirty) applyMass(*r);
  }
  if (retryJoints_) {
    // Lowered before the attempts. A joint that can't be built yet stays idle until something
    // raises the flag again.
    retryJoints_ = false;
    for (auto& jr : joints_)
      if (!jr->j) tryBuild(*jr);
  }
}

void BodySync::restoreAngularVelocities() {
  if (!anyRestore_) return;
  anyRestore_ = false;
  for (auto& r : bodies_)
    if (r->restoreAngular) {
      r->restoreAngular = false;
      r->body->SetAngularVelocity(r->savedAngular);
    }
}

// ---- Bodies ----------------------------------------------------------------------------------

void BodySync::copyFields(BodyRec& r) {
  // This snapshot is what pollBody compares with, so it must be taken after the comparisons, never
  // before.
  const RigidBody& rb = *r.rb;
  r.type = static_cast<int>(rb.bodyType);
  r.mass = rb.mass;
  r.gravityScale = rb.gravityScale;
  r.linearDamping = rb.linearDamping;
  r.angularDamping = rb.angularDamping;
  r.fixedRotation = rb.fixedRotation;
  r.simulated = rb.simulated;
  r.useAutoMass = rb.useAutoMass;
  r.bullet = rb.bullet;
}

void BodySync::pollBody(BodyRec& r) {
  const RigidBody& rb = *r.rb;
  b2Body* b = r.body;
  // Only differences are passed on: SetType drops the body's contacts and wakes it, which must not
  // happen in every step.
  if (r.type != static_cast<int>(rb.bodyType)) {
    b->SetType(b2TypeOf(rb.bodyType));
    ++fixtureRevision_;
    // Box2D recomputes the mass from the fixtures on a change of kind, and likewise for fixed
    // rotation below, so the component's own mass has to be put back.
    r.massDirty = anyMassDirty_ = true;
  }
  if (r.gravityScale != rb.gravityScale) b->SetGravityScale(rb.gravityScale);
  if (r.linearDamping != rb.linearDamping) b->SetLinearDamping(rb.linearDamping);
  if (r.angularDamping != rb.angularDamping) b->SetAngularDamping(rb.angularDamping);
  if (r.fixedRotation != rb.fixedRotation) {
    b->SetFixedRotation(rb.fixedRotation);
    r.massDirty = anyMassDirty_ = true;
  }
  if (r.simulated != rb.simulated) b->SetEnabled(rb.simulated);
  if (r.bullet != rb.bullet) b->SetBullet(rb.bullet);
  if (r.mass != rb.mass || r.useAutoMass != rb.useAutoMass) r.massDirty = anyMassDirty_ = true;
  copyFields(r);
}

void BodySync::applyMass(BodyRec& r) {
  r.massDirty = false;
  b2Body* b = r.body;
  if (!r.rb || b->GetType() != b2_dynamicBody) return;
  b->ResetMassData();
  // Mass by density, or a mass of zero or less, keeps what ResetMassData has just computed from
  // the fixtures.
  if (r.rb->useAutoMass || r.rb->mass <= 0) return;
  b2MassData md;
  b->GetMassData(&md);
  float m = r.rb->mass;
  // Box2D gives inertia about the body's origin, so the part due to the centre's offset is taken
  // off, the rest scaled, and the offset added for the new mass. With mass 2, centre (1, 0) and
  // inertia 3, the centred part is 1; for a wanted mass of 6 the result is 1 x 3 + 6 x 1 = 9.
  if (md.mass > 0 && md.I > 0) {
    float ratio = m / md.mass;
    float centred = md.I - md.mass * b2Dot(md.center, md.center);
    md.I = centred * ratio + m * b2Dot(md.center, md.center);
  } else {
    // Nothing with density: inertia of a unit square of that mass.
    md.center.SetZero();
    // m x (1 + 1) / 12 for sides of 1: a mass of 3 gives 0.5.
    md.I = m / 6.0f;
  }
  md.mass = m;
  b->SetMassData(&md);
}

BodyRec* BodySync::makeBody(RigidBody& rb) {
  auto r = std::make_unique<BodyRec>();
  r->rb = &rb;
  r->object = &rb.object();
  r->serial = ++bodySerial_;
  Affine2 w = r->object->worldMatrix();
  b2BodyDef def;
  def.type = b2TypeOf(rb.bodyType);
  def.position = toB2(w.t);
  // Only the x axis counts. An object mirrored in x at rest has the axis (-1, 0) and so an angle
  // of 180 degrees; the mirroring itself goes into the shapes.
  def.angle = std::atan2(w.b, w.a);
  def.linearVelocity = toB2(rb.velocity_);
  def.angularVelocity = rb.angularVelocity_ * kDeg2Rad;
  def.gravityScale = rb.gravityScale;
  def.linearDamping = rb.linearDamping;
  def.angularDamping = rb.angularDamping;
  def.fixedRotation = rb.fixedRotation;
  def.bullet = rb.bullet;
  def.enabled = rb.simulated;
  // The record is on the heap, so this address stays valid when bodies_ grows or is sorted.
  def.userData.pointer = reinterpret_cast<uintptr_t>(r.get());
  r->body = world_.CreateBody(&def);
  copyFields(*r);
  // With the pose and revision recorded now, a new body counts neither as moved by the solver nor
  // as moved by code.
  r->written = r->body->GetTransform();
  r->chainRev = chainRevision(r->object);
  r->depth = depthOf(r->object);
  applyMass(*r);
  rb.rec_ = r.get();
  BodyRec* raw = r.get();
  bodies_.push_back(std::move(r));
  orderDirty_ = true;
  return raw;
}

void BodySync::markDirty(ColliderRec& cr) {
  // dirty asks for a rebuild, listed says that an entry exists; keeping them apart prevents
  // duplicates in the list.
  cr.dirty = true;
  if (cr.listed) return;
  cr.listed = true;
  dirtyList_.push_back(&cr);
}

BodyRec* BodySync::homeOf(const Object* o) {
  // The search starts at the object itself. A RigidBody without a record is passed over, so
  // colliders under a disabled one belong to the next body up; null means the collider needs a
  // static body of its own.
  for (; o; o = o->parent())
    for (auto& c : o->components())
      if (auto* rb = dynamic_cast<RigidBody*>(c.get()); rb && rb->rec_) return rb->rec_;
  return nullptr;
}

void BodySync::markSubtreeDirty(Object& o) {
  // This also goes into subtrees with their own RigidBody; rehome finds those colliders unchanged
  // and leaves their fixtures alone.
  for (auto& c : o.components())
    if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->rec_) markDirty(*col->rec_);
  for (auto& ch : o.children()) markSubtreeDirty(*ch);
}

void BodySync::wakeAround(b2Body* b) {
  if (b->GetType() != b2_staticBody) b->SetAwake(true);
  // The contacts of the old place remain listed until Box2D updates them, so bodies that rested on
  // this one are still found after SetTransform.
  for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

void BodySync::teleport(BodyRec& r) {
  r.forceTeleport = false;
  Affine2 w = r.object->worldMatrix();
  b2Body* b = r.body;
  float cur = b->GetAngle();
  // Adds the shortest turn to the current angle so that full turns are kept: a body at 720 degrees
  // whose object now points to 10 goes to 730, not 10.
  float ang = cur + wrapRadians(std::atan2(w.b, w.a) - cur);
  b->SetTransform(toB2(w.t), ang);
  wakeAround(b);
  r.written = b->GetTransform();
  // A new scale or mirroring changes the shapes relative to the body.
  Affine2 inv = frameOf(r.written).inverse();
  // A plain move or turn leaves each shape's place in the body unchanged and keeps the fixtures; a
  // scale going from 1 to 2 fails the comparison.
  for (ColliderRec* cr : r.colliders)
    if (!nearlySame(inv * cr->object->worldMatrix(), cr->baked)) markDirty(*cr);
  for (JointRec* jr : r.joints)
    if (jr->j && jr->own == &r && jr->mirrored != jr->joint->object().mirrored()) {
      destroyJoint(*jr);
      retryJoints_ = true;
    }
}

// ---- Colliders ---------------------------------------------------------------------------

void BodySync::destroyFixtures(ColliderRec& cr) {
  ++fixtureRevision_;
  // Fixtures can only be destroyed through the body that owns them, so home must still be set
  // here.
  for (b2Fixture* f : cr.fixtures) cr.home->body->DestroyFixture(f);
  cr.fixtures.clear();
}

void BodySync::leaveHome(ColliderRec& cr) {
  if (!cr.home) return;
  destroyFixtures(cr);
  // A collider with a home is in exactly one list, that body's or staticList_, and must leave the
  // same one.
  if (cr.home != cr.ownStatic.get()) {
    eraseValue(cr.home->colliders, &cr);
    // DestroyFixture makes Box2D recompute the body's mass, which discards a mass set by the
    // component.
    cr.home->massDirty = true;
    anyMassDirty_ = true;
  } else {
    eraseValue(staticList_, &cr);
  }
  cr.home = nullptr;
}

void BodySync::dropOwnStatic(ColliderRec& cr) {
  if (!cr.ownStatic) return;
  // The fixtures and the staticList_ entry refer to this body, so they go before it is destroyed.
  if (cr.home == cr.ownStatic.get()) leaveHome(cr);
  world_.DestroyBody(cr.ownStatic->body);
  cr.ownStatic.reset();
}

// The collider must have left its former home, or it would stand in two lists with fixtures on two
// bodies. The values stored below are what later polls compare with.
void BodySync::build(ColliderRec& cr, BodyRec* target, const Affine2& toBody) {
  ++fixtureRevision_;
  Collider& c = *cr.collider;
  cr.home = target;
  if (target != cr.ownStatic.get()) {
    target->colliders.push_back(&cr);
    target->massDirty = true;
    anyMassDirty_ = true;
  } else {
    staticList_.push_back(&cr);
  }
  cr.baked = toBody;
  // The sum stops short of the body's object, so moving the body doesn't count as moving the
  // collider within it. It is 0 when the collider sits on that object.
  cr.relRev = chainRevision(cr.object, target->object);
  cr.layer = layerOf(cr.object);
  cr.trigger = c.isTrigger;
  cr.shapeHash = c.shapeHash();
  cr.friction = c.friction;
  cr.bounciness = c.bounciness;
  cr.density = c.density;
  cr.dirty = false;
  shapes_.clear();
  // Fixtures have no scale of their own, so toBody, which carries scale and mirroring, goes into
  // the shapes themselves.
  c.buildShapes(toBody, shapes_);
  b2FixtureDef fd;
  fd.friction = c.friction;
  fd.restitution = c.bounciness;
  fd.density = c.density;
  fd.isSensor = c.isTrigger;
  // All pieces of a collider point to the same record, so a contact on any of them leads back to
  // one collider.
  fd.userData.pointer = reinterpret_cast<uintptr_t>(&cr);
  for (const ColliderShape& s : shapes_) {
    if (s.kind == ColliderShape::Kind::Circle) {
      b2CircleShape circle;
      circle.m_p = toB2(s.center);
      circle.m_radius = std::max(s.radius, 1e-3f);
      // CreateFixture copies the shape, so a local one will do.
      fd.shape = &circle;
      cr.fixtures.push_back(target->body->CreateFixture(&fd));
    } else {
      b2PolygonShape poly;
      // A rejected piece doesn't stop the others. If none is left, the empty fixture list keeps
      // rehome from taking its early exit.
      if (!makePolygon(s.points, poly)) {
        Log::error("collider on '" + cr.object->name + "': a piece too small or flat is left out");
        continue;
      }
      fd.shape = &poly;
      cr.fixtures.push_back(target->body->CreateFixture(&fd));
    }
  }
}

void BodySync::rehome(ColliderRec& cr) {
  BodyRec* target = homeOf(cr.object);
  Affine2 objWorld = cr.object->worldMatrix();
  if (!target) {
    if (!cr.ownStatic) {
      auto r = std::make_unique<BodyRec>();
      r->object = cr.object;
      r->serial = ++bodySerial_;
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = toB2(objWorld.t);
      def.angle = std::atan2(objWorld.b, objWorld.a);
      def.userData.pointer = reinterpret_cast<uintptr_t>(r.get());
      r->body = world_.CreateBody(&def);
      r->written = r->body->GetTransform();
      r->chainRev = chainRevision(cr.object);
      cr.ownStatic = std::move(r);
    }
    target = cr.ownStatic.get();
  }
  // For a body at (2, 0) without turn and an object at (5, 0) scaled by 2, this gives scale 2 and
  // offset (3, 0).
  Affine2 toBody = frameOf(target->body->GetTransform()).inverse() * objWorld;
  Collider& c = *cr.collider;
  if (target == cr.home && !cr.fixtures.empty() && nearlySame(toBody, cr.baked) &&
      cr.shapeHash == c.shapeHash() && cr.trigger == c.isTrigger) {
    cr.dirty = false;
    // The chain's revision may have changed with no net effect; without storing it, pollCollider
    // would mark the collider again at each step.
    cr.relRev = chainRevision(cr.object, target->object);
    return;
  }
  // Runs before build overwrites cr.trigger, so the pairs end while the record still says the kind
  // they began with.
  if (cr.home && cr.trigger != c.isTrigger) contacts_.endPairsOf(&cr);
  leaveHome(cr);
  if (target != cr.ownStatic.get()) dropOwnStatic(cr);
  build(cr, target, toBody);
}

void BodySync::pollCollider(ColliderRec& cr) {
  Collider& c = *cr.collider;
  if (layerOf(cr.object) != cr.layer) {
    cr.layer = layerOf(cr.object);
    ++fixtureRevision_;
    // Existing contacts were filtered by the old layer. Refilter makes Box2D check them again,
    // without new fixtures.
    for (b2Fixture* f : cr.fixtures) f->Refilter();
  }
  // A new kind or shape is rebuilt with the dirty ones (ends of a kind change are delivered
  // there: no callbacks while the bodies are walked).
  if (c.isTrigger != cr.trigger || c.shapeHash() != cr.shapeHash) markDirty(cr);
  if (c.friction != cr.friction || c.bounciness != cr.bounciness || c.density != cr.density) {
    for (b2Fixture* f : cr.fixtures) {
      f->SetFriction(c.friction);
      f->SetRestitution(c.bounciness);
      f->SetDensity(c.density);
    }
    // SetDensity alone doesn't change the body's mass.
    if (c.density != cr.density && cr.home) cr.home->massDirty = anyMassDirty_ = true;
    cr.friction = c.friction;
    cr.bounciness = c.bounciness;
    cr.density = c.density;
  }
  // rehome will work out the placement anew, so there is no need to check for moves.
  if (cr.dirty) return;
  if (cr.home == cr.ownStatic.get()) {
    BodyRec& s = *cr.ownStatic;
    unsigned rev = chainRevision(cr.object);
    // The static body follows its object, so moving or turning it keeps the fixtures; only a
    // changed scale or mirroring needs new ones.
    if (rev != s.chainRev) {
      s.chainRev = rev;
      Affine2 w = cr.object->worldMatrix();
      s.body->SetTransform(toB2(w.t), std::atan2(w.b, w.a));
      wakeAround(s.body);
      if (!nearlySame(frameOf(s.body->GetTransform()).inverse() * w, cr.baked)) markDirty(cr);
    }
  } else if (cr.object != cr.home->object) {
    // For a collider on an object below the body. One on the body's own object is covered by
    // teleport.
    unsigned rev = chainRevision(cr.object, cr.home->object);
    if (rev != cr.relRev) markDirty(cr);
  }
}

// ---- Joints ------------------------------------------------------------------------------

void BodySync::destroyJoint(JointRec& jr) {
  // Also works when Box2D has already destroyed the joint: the record still leaves both bodies'
  // lists.
  if (jr.j) {
    jr.j->GetUserData().pointer = 0;
    world_.DestroyJoint(jr.j);
    jr.j = nullptr;
  }
  if (jr.own) eraseValue(jr.own->joints, &jr);
  if (jr.other) eraseValue(jr.other->joints, &jr);
  jr.own = jr.other = nullptr;
}

void BodySync::tryBuild(JointRec& jr) {
  Joint& j = *jr.joint;
  RigidBody* own = j.attachedBody();
  if (!own || !own->rec_) return;
  RigidBody* other = j.connectedBody.get();
  if (j.connectedBody.rawPointer() && !other) return;  // its body was destroyed: idle
  // The far body must be live and different from the own one; until then the joint stays unbuilt.
  if (other && (!other->rec_ || other == own)) return;
  detail::JointContext ctx;
  ctx.world = &world_;
  ctx.own = own->rec_->body;
  ctx.other = other ? other->rec_->body : ground_;
  ctx.ownObject = &j.object();
  ctx.otherObject = other ? &other->object() : nullptr;
  ctx.mirrored = j.object().mirrored();
  j.build(ctx);
  if (!ctx.made) return;
  jr.j = ctx.made;
  jr.j->GetUserData().pointer = reinterpret_cast<uintptr_t>(&jr);
  jr.own = own->rec_;
  jr.other = other ? other->rec_ : nullptr;
  jr.mirrored = ctx.mirrored;
  // Listed with both bodies so that removing either finds the joint. The ground has no record,
  // hence the null check.
  jr.own->joints.push_back(&jr);
  if (jr.other) jr.other->joints.push_back(&jr);
}

void BodySync::checkBreaks(float dt) {
  breaking_.clear();
  if (!breakable_) return;
  // Box2D keeps joint impulses and multiplies them by this to get forces: with dt = 0.02 an
  // impulse of 3 reads as 150. dt must be the length of the last step and not zero.
  float inv = 1.0f / dt;
  for (auto& jr : joints_) {
    if (!jr->j || !jr->breakable) continue;
    const Joint& j = *jr->joint;
    bool forceLimit = j.breakForce < 1e30f, torqueLimit = j.breakTorque < 1e30f;
    if (!forceLimit && !torqueLimit) continue;
    if ((forceLimit && jr->j->GetReactionForce(inv).Length() > j.breakForce) ||
        (torqueLimit && std::fabs(jr->j->GetReactionTorque(inv)) > j.breakTorque))
      breaking_.push_back(jr->joint);
  }
  // A second pass, because disabling a joint may remove its record from joints_, which would upset
  // the loop above.
  for (Joint* j : breaking_) {
    if (j->rec_) destroyJoint(*j->rec_);
    j->broken_ = true;
    j->setEnabled(false);
  }
}

// ---- Transforms --------------------------------------------------------------------------

void BodySync::sortBodies() {
  if (!orderDirty_) return;
  // Serials are unique, so bodies of equal depth keep a fixed order from one sort to the next.
  std::sort(bodies_.begin(), bodies_.end(), [](const auto& x, const auto& y) {
    return x->depth != y->depth ? x->depth < y->depth : x->serial < y->serial;
  });
  orderDirty_ = false;
}

// Parents before children, so that a child's parent pose is final when the child is written.
void BodySync::writeBack() {
  const Object* lastParent = reinterpret_cast<const Object*>(this);  // nothing yet
  Affine2 parentInv;
  // For a parent that only turns, scales evenly and maybe mirrors, the local angle is
  // sigma * body angle + alpha: no atan2 per body.
  bool conformal = true;
  float sigma = 1, alpha = 0;
  bool any = false;
  const Object* chainParent = lastParent;
  unsigned parentChain = 0;
  for (auto& rp : bodies_) {
    BodyRec& r = *rp;
    const b2Transform& xf = r.body->GetTransform();
    // Compared exactly: a body that didn't move, such as a sleeping one, leaves its object
    // untouched.
    bool moved = xf.p.x != r.written.p.x || xf.p.y != r.written.p.y || xf.q.s != r.written.q.s ||
                 xf.q.c != r.written.q.c;
    Object& o = *r.object;
    const Object* par = o.parent();
    if (moved) {
      r.written = xf;
      if (par != lastParent) {
        lastParent = par;
        Affine2 pw = par ? par->worldMatrix() : Affine2{};
        parentInv = pw.inverse();
        float det = pw.det();
        float tol = 1e-5f * (std::fabs(pw.a) + std::fabs(pw.b) + std::fabs(pw.c) + std::fabs(pw.d));
        // Turning with even scale needs a = d and b = -c; with mirroring, a = -d and b = c. The
        // tolerance grows with the entries. A parent scaled (2, 1) differs by 1 and takes the
        // atan2 way.
        conformal = det > 0 ? std::fabs(pw.a - pw.d) < tol && std::fabs(pw.b + pw.c) < tol
                            : std::fabs(pw.a + pw.d) < tol && std::fabs(pw.b - pw.c) < tol;
        sigma = det < 0 ? -1.0f : 1.0f;
        // Under a parent turned by 30, alpha is -30 and a body at 50 gets 20. Under one mirrored
        // in x, sigma is -1 and alpha 180, so 50 becomes 130.
        alpha = std::atan2(parentInv.b, parentInv.a) * kRad2Deg;
      }
      float a;  // the wanted x axis in the parent's frame, degrees
      if (conformal) {
        a = sigma * r.body->GetAngle() * kRad2Deg + alpha;
      } else {
        Vec2 d = parentInv.applyVector({xf.q.c, xf.q.s});
        a = std::atan2(d.y, d.x) * kRad2Deg;
      }
      Vec3 e = o.localEuler();
      Vec3 sc = o.localScale();
      float sx = sc.x < 0 ? -1.0f : 1.0f;
      float gx = (isHalfTurn(e.y) ? -1.0f : 1.0f) * sx, gy = (isHalfTurn(e.x) ? -1.0f : 1.0f) * sx;
      // With half turns and a negative x scale, the x axis points to (gx cos z, gy sin z), and z
      // is solved from that. A negative x scale alone makes both signs negative, so an angle of
      // 180 gives z = 0, the object at rest.
      float z = gx > 0 ? (gy > 0 ? a : -a) : (gy > 0 ? 180 - a : a - 180);
      // Takes the equivalent angle nearest to the present one: from 350 a wanted 10 becomes 370,
      // so the value doesn't jump by a turn.
      o.setLocalRotation(e.z + nearWrap(z - e.z));
      Vec2 lp = parentInv.apply(fromB2(xf.p));
      o.setLocalPosition({lp.x, lp.y, o.localPosition().z});
      any = true;
    }
    if (moved || any) {
      // Parents are final by now (written first), and siblings share them.
      if (par != chainParent) {
        chainParent = par;
        parentChain = chainRevision(par);
      }
      // Summed after the writes above, so the next syncAll doesn't take them for a move by code
      // and teleport the body.
      r.chainRev = o.transformRevision() + parentChain;
    }
  }
}

}  // namespace hb::detail
