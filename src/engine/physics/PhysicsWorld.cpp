#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/PhysicsRecords.h"

namespace hb {

using detail::BodyRec;
using detail::ColliderRec;
using detail::fromB2;
using detail::JointRec;
using detail::PairRec;
using detail::toB2;

namespace {

uint64_t pairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

ColliderRec* recOf(b2Fixture* f) {
  return reinterpret_cast<ColliderRec*>(f->GetUserData().pointer);
}

/// Sum of transform revisions from `o` up to (not including) `stop`: it changes whenever any
/// object on the way is moved by code (revisions only grow).
unsigned chainRevision(const Object* o, const Object* stop = nullptr) {
  unsigned s = 0;
  for (; o && o != stop; o = o->parent()) s += o->transformRevision();
  return s;
}

/// The object's layer, or 0 when it is outside 0..31 (the filter shifts by it).
int layerOf(const Object* o) {
  return o->layer >= 0 && o->layer < LayerMatrix::kLayers ? o->layer : 0;
}

/// Rays pass through triggers and colliders outside the mask.
bool rayMeets(b2Fixture* f, uint32_t mask) {
  const ColliderRec* r = recOf(f);
  return !r->collider->isTrigger && ((mask >> layerOf(r->object)) & 1u);
}

int depthOf(const Object* o) {
  int d = 0;
  for (o = o->parent(); o; o = o->parent()) ++d;
  return d;
}

b2BodyType toB2(RigidBody::BodyType t) {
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
  Affine2 m;
  m.a = xf.q.c;
  m.b = xf.q.s;
  m.c = -xf.q.s;
  m.d = xf.q.c;
  m.t = fromB2(xf.p);
  return m;
}

bool nearlySame(const Affine2& x, const Affine2& y) {
  const float e = 1e-4f;
  return std::fabs(x.a - y.a) < e && std::fabs(x.b - y.b) < e && std::fabs(x.c - y.c) < e &&
         std::fabs(x.d - y.d) < e && std::fabs(x.t.x - y.t.x) < e && std::fabs(x.t.y - y.t.y) < e;
}

/// wrapAngle for values that are usually close to the range already (no fmod).
float nearWrap(float d) {
  if (d > 540.0f || d < -540.0f) return wrapAngle(d);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

bool isHalfTurn(float deg) {
  return std::fabs(nearWrap(deg)) > 90.0f;
}

float wrapRadians(float r) {
  r = std::fmod(r, 2 * kPi);
  if (r > kPi) r -= 2 * kPi;
  if (r <= -kPi) r += 2 * kPi;
  return r;
}

template <class T>
void eraseValue(std::vector<T*>& v, T* x) {
  auto it = std::find(v.begin(), v.end(), x);
  if (it != v.end()) v.erase(it);
}

/// A Box2D polygon only from corners it accepts (it asserts on degenerate ones).
bool makePolygon(const std::vector<Vec2>& pts, b2PolygonShape& out) {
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
  float area = 0;
  for (int i = 0; i < n; ++i) area += b2Cross(v[i], v[(i + 1) % n]);
  if (std::fabs(area) * 0.5f < 1e-5f) return false;
  out.Set(v, n);
  return true;
}

}  // namespace

// ---- The Box2D side ------------------------------------------------------------------------

struct PhysicsWorld::Impl final : b2ContactListener, b2ContactFilter, b2DestructionListener {
  explicit Impl(PhysicsWorld& w) : self(w), world(b2Vec2(w.gravity.x, w.gravity.y)) {
    world.SetContactListener(this);
    world.SetContactFilter(this);
    world.SetDestructionListener(this);
    b2BodyDef def;
    ground = world.CreateBody(&def);
  }

  PhysicsWorld& self;
  b2World world;
  b2Body* ground = nullptr;  // the far end of joints connected to nothing
  Scene* scene = nullptr;
  bool adopted = false;
  uint32_t bodySerial = 0;

  std::vector<std::unique_ptr<BodyRec>> bodies;  // by (depth, serial) unless orderDirty
  bool orderDirty = false;
  std::vector<std::unique_ptr<ColliderRec>> colliders;  // creation order
  std::vector<ColliderRec*> dirtyList;   // to (re)build before the next step; null: removed
  std::vector<ColliderRec*> staticList;  // colliders on their own implicit static body
  bool anyMassDirty = false;
  int breakable = 0;  // joints with a finite break force or torque
  bool anyRestore = false;
  std::vector<std::unique_ptr<JointRec>> joints;
  bool retryJoints = false;

  std::unordered_map<uint64_t, PairRec> pairs;  // node-based: records stay put
  std::vector<PairRec*> ordered;                // by key: the delivery order
  size_t deadPairs = 0;
  std::vector<PairRec*> changed;  // touched by Box2D since the last resolution
  std::unordered_map<uint64_t, std::pair<Collider*, Collider*>> ignored;
  int delivering = 0;  // > 0 while user callbacks run: pair records must stay put
  const PairRec* current = nullptr;
  const Collider* receiver = nullptr;
  std::vector<ColliderShape> shapes;
  std::vector<Joint*> breaking;

  // Fixtures that never move, for rays that can only meet those (line of sight against the
  // arena): walked one by one instead of the tree of every fixture. Made again after any
  // fixture, body kind or layer changed.
  bool staticStale = true;
  std::vector<b2Fixture*> staticFixtures;
  uint32_t movingLayers = 0;  // layers that hold a fixture of a dynamic or kinematic body
  void refreshStatic() {
    if (!staticStale) return;
    staticStale = false;
    staticFixtures.clear();
    movingLayers = 0;
    for (auto& cr : colliders)
      for (b2Fixture* f : cr->fixtures) {
        if (f->GetBody()->GetType() == b2_staticBody)
          staticFixtures.push_back(f);
        else
          movingLayers |= 1u << layerOf(cr->object);
      }
  }

  // Box2D callbacks: only book-keeping here, never a change to the world.
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    const ColliderRec* a = recOf(fa);
    const ColliderRec* b = recOf(fb);
    if (!((self.matrix_.row(a->layer) >> b->layer) & 1u)) return false;
    if (a->collider->ignores_ && b->collider->ignores_ && ignored.count(pairKey(a->id, b->id)))
      return false;
    return true;
  }

  void BeginContact(b2Contact* c) override {
    ColliderRec* a = recOf(c->GetFixtureA());
    ColliderRec* b = recOf(c->GetFixtureB());
    if (a == b) return;
    PairRec& p = pairFor(a, b, c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor());
    ++p.count;
    p.contact = c;
    markChanged(p);
  }

  void EndContact(b2Contact* c) override {
    ColliderRec* a = recOf(c->GetFixtureA());
    ColliderRec* b = recOf(c->GetFixtureB());
    auto it = pairs.find(pairKey(a->id, b->id));
    if (it == pairs.end() || it->second.dead) return;
    PairRec& p = it->second;
    if (p.count > 0) --p.count;
    if (p.contact == c) p.contact = nullptr;
    markChanged(p);
  }

  void SayGoodbye(b2Joint* j) override {
    // A body went with its joints; its record is cleaned up by the caller.
    if (auto* r = reinterpret_cast<JointRec*>(j->GetUserData().pointer)) r->j = nullptr;
  }
  void SayGoodbye(b2Fixture*) override {}

  // ---- Pairs -------------------------------------------------------------------------------

  PairRec& pairFor(ColliderRec* a, ColliderRec* b, bool trigger) {
    if (a->id > b->id) std::swap(a, b);
    auto [it, fresh] = pairs.try_emplace(pairKey(a->id, b->id));
    PairRec& p = it->second;
    if (fresh) {
      auto at = std::lower_bound(ordered.begin(), ordered.end(), it->first,
                                 [](const PairRec* x, uint64_t k) { return x->key < k; });
      ordered.insert(at, &p);
    } else if (p.dead) {
      --deadPairs;
    }
    if (fresh || p.dead) {
      bool queued = p.changed;
      p = PairRec{};
      p.changed = queued;
      p.a = a;
      p.b = b;
      p.key = it->first;
      p.trigger = trigger;
      a->pairs.push_back(&p);
      b->pairs.push_back(&p);
    }
    return p;
  }

  void markChanged(PairRec& p) {
    if (p.changed) return;
    p.changed = true;
    changed.push_back(&p);
  }

  void detach(PairRec& p) {
    if (p.dead) return;
    eraseValue(p.a->pairs, &p);
    eraseValue(p.b->pairs, &p);
    p.dead = true;
    p.delivered = false;
    p.contact = nullptr;
    ++deadPairs;
  }

  /// Drops dead records; only when no callback is running.
  void sweep() {
    if (delivering || !deadPairs) return;
    changed.erase(std::remove_if(changed.begin(), changed.end(),
                                 [](PairRec* p) {
                                   if (!p->dead) return false;
                                   p->changed = false;
                                   return true;
                                 }),
                  changed.end());
    ordered.erase(std::remove_if(ordered.begin(), ordered.end(),
                                 [&](PairRec* p) {
                                   if (!p->dead) return false;
                                   pairs.erase(p->key);
                                   return true;
                                 }),
                  ordered.end());
    deadPairs = 0;
  }

  enum class Phase { Begin, Stay, End };

  static void send(Object& o, Phase ph, bool trigger, Collider& other) {
    auto& comps = o.components();
    // Index walk: a callback may add components. Checked per call: one may switch off the object.
    for (size_t i = 0; i < comps.size() && o.activeInHierarchy(); ++i) {
      Component* c = comps[i].get();
      if (!c->enabled() || c->destroyed()) continue;
      if (trigger) {
        switch (ph) {
          case Phase::Begin:
            c->onTriggerBegin(other);
            break;
          case Phase::Stay:
            c->onTriggerStay(other);
            break;
          case Phase::End:
            c->onTriggerEnd(other);
            break;
        }
      } else {
        switch (ph) {
          case Phase::Begin:
            c->onContactBegin(other);
            break;
          case Phase::Stay:
            c->onContactStay(other);
            break;
          case Phase::End:
            c->onContactEnd(other);
            break;
        }
      }
    }
  }

  /// Both sides, lower collider first. For an end the pair is already off the books.
  void deliver(PairRec& p, Phase ph) {
    Collider* ca = p.a->collider;
    Collider* cb = p.b->collider;
    Object* oa = p.a->object;
    Object* ob = p.b->object;
    bool trigger = p.trigger;
    ++delivering;
    const PairRec* savedCurrent = current;
    const Collider* savedReceiver = receiver;
    current = &p;
    receiver = ca;
    send(*oa, ph, trigger, *cb);
    if (ph == Phase::End || (!p.dead && p.delivered)) {
      receiver = cb;
      send(*ob, ph, trigger, *ca);
    }
    current = savedCurrent;
    receiver = savedReceiver;
    --delivering;
  }

  /// A collider goes away (or changes kind): its touching pairs end now, while it still exists.
  void endPairsOf(ColliderRec* cr) {
    std::vector<PairRec*> list = cr->pairs;
    for (PairRec* p : list) {
      if (p->dead) continue;
      bool wasDelivered = p->delivered;
      p->delivered = false;
      if (wasDelivered) {
        // Keep the record alive until both sides heard of it.
        deliver(*p, Phase::End);
      }
      detach(*p);
    }
  }

  void resolveContacts() {
    ++delivering;
    std::vector<PairRec*> list;
    list.swap(changed);
    std::sort(list.begin(), list.end(), [](PairRec* x, PairRec* y) { return x->key < y->key; });
    for (PairRec* p : list) p->changed = false;
    for (PairRec* p : list) {
      if (p->dead) continue;
      if (p->count > 0 && !p->delivered) {
        p->delivered = true;
        p->beganStep = self.step_;
        deliver(*p, Phase::Begin);
      } else if (p->count == 0) {
        bool wasDelivered = p->delivered;
        p->delivered = false;
        if (wasDelivered) deliver(*p, Phase::End);
        detach(*p);
      }
    }
    // No record is created or erased while callbacks run: the index walk stays valid.
    for (size_t i = 0; i < ordered.size(); ++i) {
      PairRec& p = *ordered[i];
      if (p.dead || !p.delivered || p.count == 0 || p.beganStep == self.step_) continue;
      // Two sleeping (or static) bodies have nothing new to say.
      if (!(p.a->home && p.a->home->body->IsAwake()) && !(p.b->home && p.b->home->body->IsAwake()))
        continue;
      deliver(p, Phase::Stay);
    }
    --delivering;
    sweep();
  }

  ContactPoint currentContact() const {
    ContactPoint out;
    if (!current || current->dead) return out;
    const PairRec& p = *current;
    const ColliderRec* me = p.a->collider == receiver ? p.a : p.b;
    const ColliderRec* other = me == p.a ? p.b : p.a;
    auto bounds = [](const ColliderRec* r, b2AABB& box) {
      bool any = false;
      for (b2Fixture* f : r->fixtures) {
        const b2AABB& fb = f->GetAABB(0);
        if (!any)
          box = fb;
        else
          box.Combine(fb);
        any = true;
      }
      return any;
    };
    b2Contact* c = p.contact;
    if (!p.trigger && c && c->GetManifold()->pointCount > 0) {
      b2WorldManifold wm;
      c->GetWorldManifold(&wm);
      int n = c->GetManifold()->pointCount;
      b2Vec2 pt(0, 0);
      for (int i = 0; i < n; ++i) pt += wm.points[i];
      pt *= 1.0f / static_cast<float>(n);
      out.point = fromB2(pt);
      bool meIsA = recOf(c->GetFixtureA()) == me;
      out.normal = fromB2(meIsA ? wm.normal : -wm.normal);
    } else {
      b2AABB x, y;
      if (bounds(me, x) && bounds(other, y)) {
        b2Vec2 lo = b2Max(x.lowerBound, y.lowerBound), hi = b2Min(x.upperBound, y.upperBound);
        out.point = fromB2(0.5f * (lo + hi));
      }
    }
    b2Vec2 pt = toB2(out.point);
    b2Vec2 vm = me->home ? me->home->body->GetLinearVelocityFromWorldPoint(pt) : b2Vec2(0, 0);
    b2Vec2 vo = other->home ? other->home->body->GetLinearVelocityFromWorldPoint(pt) : b2Vec2(0, 0);
    out.relativeVelocity = fromB2(vo - vm);
    return out;
  }

  // ---- Bodies ------------------------------------------------------------------------------

  void copyFields(BodyRec& r) {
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

  void pollBody(BodyRec& r) {
    const RigidBody& rb = *r.rb;
    b2Body* b = r.body;
    if (r.type != static_cast<int>(rb.bodyType)) {
      b->SetType(toB2(rb.bodyType));
      staticStale = true;
      r.massDirty = anyMassDirty = true;
    }
    if (r.gravityScale != rb.gravityScale) b->SetGravityScale(rb.gravityScale);
    if (r.linearDamping != rb.linearDamping) b->SetLinearDamping(rb.linearDamping);
    if (r.angularDamping != rb.angularDamping) b->SetAngularDamping(rb.angularDamping);
    if (r.fixedRotation != rb.fixedRotation) {
      b->SetFixedRotation(rb.fixedRotation);
      r.massDirty = anyMassDirty = true;
    }
    if (r.simulated != rb.simulated) b->SetEnabled(rb.simulated);
    if (r.bullet != rb.bullet) b->SetBullet(rb.bullet);
    if (r.mass != rb.mass || r.useAutoMass != rb.useAutoMass) r.massDirty = anyMassDirty = true;
    copyFields(r);
  }

  void applyMass(BodyRec& r) {
    r.massDirty = false;
    b2Body* b = r.body;
    if (!r.rb || b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    if (r.rb->useAutoMass || r.rb->mass <= 0) return;
    b2MassData md;
    b->GetMassData(&md);
    float m = r.rb->mass;
    if (md.mass > 0 && md.I > 0) {
      float ratio = m / md.mass;
      float centred = md.I - md.mass * b2Dot(md.center, md.center);
      md.I = centred * ratio + m * b2Dot(md.center, md.center);
    } else {
      // Nothing with density: inertia of a unit square of that mass.
      md.center.SetZero();
      md.I = m / 6.0f;
    }
    md.mass = m;
    b->SetMassData(&md);
  }

  BodyRec* makeBody(RigidBody& rb) {
    auto r = std::make_unique<BodyRec>();
    r->rb = &rb;
    r->object = &rb.object();
    r->serial = ++bodySerial;
    Affine2 w = r->object->worldMatrix();
    b2BodyDef def;
    def.type = toB2(rb.bodyType);
    def.position = toB2(w.t);
    def.angle = std::atan2(w.b, w.a);
    def.linearVelocity = toB2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * kDeg2Rad;
    def.gravityScale = rb.gravityScale;
    def.linearDamping = rb.linearDamping;
    def.angularDamping = rb.angularDamping;
    def.fixedRotation = rb.fixedRotation;
    def.bullet = rb.bullet;
    def.enabled = rb.simulated;
    def.userData.pointer = reinterpret_cast<uintptr_t>(r.get());
    r->body = world.CreateBody(&def);
    copyFields(*r);
    r->written = r->body->GetTransform();
    r->chainRev = chainRevision(r->object);
    r->depth = depthOf(r->object);
    applyMass(*r);
    rb.rec_ = r.get();
    BodyRec* raw = r.get();
    bodies.push_back(std::move(r));
    orderDirty = true;
    return raw;
  }

  void markDirty(ColliderRec& cr) {
    cr.dirty = true;
    if (cr.listed) return;
    cr.listed = true;
    dirtyList.push_back(&cr);
  }

  /// The body whose shapes the object's colliders are: nearest enabled RigidBody at or above.
  static BodyRec* homeOf(const Object* o) {
    for (; o; o = o->parent())
      for (auto& c : o->components())
        if (auto* rb = dynamic_cast<RigidBody*>(c.get()); rb && rb->rec_) return rb->rec_;
    return nullptr;
  }

  void markSubtreeDirty(Object& o) {
    for (auto& c : o.components())
      if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->rec_) markDirty(*col->rec_);
    for (auto& ch : o.children()) markSubtreeDirty(*ch);
  }

  /// A body moved by code wakes, and so does whatever rested on it.
  static void wakeAround(b2Body* b) {
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
    for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) e->other->SetAwake(true);
  }

  void teleport(BodyRec& r) {
    r.forceTeleport = false;
    Affine2 w = r.object->worldMatrix();
    b2Body* b = r.body;
    float cur = b->GetAngle();
    float ang = cur + wrapRadians(std::atan2(w.b, w.a) - cur);
    b->SetTransform(toB2(w.t), ang);
    wakeAround(b);
    r.written = b->GetTransform();
    // A new scale or mirroring changes the shapes relative to the body.
    Affine2 inv = frameOf(r.written).inverse();
    for (ColliderRec* cr : r.colliders)
      if (!nearlySame(inv * cr->object->worldMatrix(), cr->baked)) markDirty(*cr);
    for (JointRec* jr : r.joints)
      if (jr->j && jr->own == &r && jr->mirrored != jr->joint->object().mirrored()) {
        destroyJoint(*jr);
        retryJoints = true;
      }
  }

  // ---- Colliders ---------------------------------------------------------------------------

  void destroyFixtures(ColliderRec& cr) {
    staticStale = true;
    for (b2Fixture* f : cr.fixtures) cr.home->body->DestroyFixture(f);
    cr.fixtures.clear();
  }

  void leaveHome(ColliderRec& cr) {
    if (!cr.home) return;
    destroyFixtures(cr);
    if (cr.home != cr.ownStatic.get()) {
      eraseValue(cr.home->colliders, &cr);
      cr.home->massDirty = true;
      anyMassDirty = true;
    } else {
      eraseValue(staticList, &cr);
    }
    cr.home = nullptr;
  }

  void dropOwnStatic(ColliderRec& cr) {
    if (!cr.ownStatic) return;
    if (cr.home == cr.ownStatic.get()) leaveHome(cr);
    world.DestroyBody(cr.ownStatic->body);
    cr.ownStatic.reset();
  }

  void build(ColliderRec& cr, BodyRec* target, const Affine2& toBody) {
    staticStale = true;
    Collider& c = *cr.collider;
    cr.home = target;
    if (target != cr.ownStatic.get()) {
      target->colliders.push_back(&cr);
      target->massDirty = true;
      anyMassDirty = true;
    } else {
      staticList.push_back(&cr);
    }
    cr.baked = toBody;
    cr.relRev = chainRevision(cr.object, target->object);
    cr.layer = layerOf(cr.object);
    cr.trigger = c.isTrigger;
    cr.shapeHash = c.shapeHash();
    cr.friction = c.friction;
    cr.bounciness = c.bounciness;
    cr.density = c.density;
    cr.dirty = false;
    shapes.clear();
    c.buildShapes(toBody, shapes);
    b2FixtureDef fd;
    fd.friction = c.friction;
    fd.restitution = c.bounciness;
    fd.density = c.density;
    fd.isSensor = c.isTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&cr);
    for (const ColliderShape& s : shapes) {
      if (s.kind == ColliderShape::Kind::Circle) {
        b2CircleShape circle;
        circle.m_p = toB2(s.center);
        circle.m_radius = std::max(s.radius, 1e-3f);
        fd.shape = &circle;
        cr.fixtures.push_back(target->body->CreateFixture(&fd));
      } else {
        b2PolygonShape poly;
        if (!makePolygon(s.points, poly)) {
          Log::error("collider on '" + cr.object->name +
                     "': a piece too small or flat is left out");
          continue;
        }
        fd.shape = &poly;
        cr.fixtures.push_back(target->body->CreateFixture(&fd));
      }
    }
  }

  /// Finds the collider's body and (re)builds its fixtures when anything changed.
  void rehome(ColliderRec& cr) {
    BodyRec* target = homeOf(cr.object);
    Affine2 objWorld = cr.object->worldMatrix();
    if (!target) {
      if (!cr.ownStatic) {
        auto r = std::make_unique<BodyRec>();
        r->object = cr.object;
        r->serial = ++bodySerial;
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = toB2(objWorld.t);
        def.angle = std::atan2(objWorld.b, objWorld.a);
        def.userData.pointer = reinterpret_cast<uintptr_t>(r.get());
        r->body = world.CreateBody(&def);
        r->written = r->body->GetTransform();
        r->chainRev = chainRevision(cr.object);
        cr.ownStatic = std::move(r);
      }
      target = cr.ownStatic.get();
    }
    Affine2 toBody = frameOf(target->body->GetTransform()).inverse() * objWorld;
    Collider& c = *cr.collider;
    if (target == cr.home && !cr.fixtures.empty() && nearlySame(toBody, cr.baked) &&
        cr.shapeHash == c.shapeHash() && cr.trigger == c.isTrigger) {
      cr.dirty = false;
      cr.relRev = chainRevision(cr.object, target->object);
      return;
    }
    if (cr.home && cr.trigger != c.isTrigger) endPairsOf(&cr);
    leaveHome(cr);
    if (target != cr.ownStatic.get()) dropOwnStatic(cr);
    build(cr, target, toBody);
  }

  void pollCollider(ColliderRec& cr) {
    Collider& c = *cr.collider;
    if (layerOf(cr.object) != cr.layer) {
      cr.layer = layerOf(cr.object);
      staticStale = true;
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
      if (c.density != cr.density && cr.home) cr.home->massDirty = anyMassDirty = true;
      cr.friction = c.friction;
      cr.bounciness = c.bounciness;
      cr.density = c.density;
    }
    if (cr.dirty) return;
    if (cr.home == cr.ownStatic.get()) {
      BodyRec& s = *cr.ownStatic;
      unsigned rev = chainRevision(cr.object);
      if (rev != s.chainRev) {
        s.chainRev = rev;
        Affine2 w = cr.object->worldMatrix();
        s.body->SetTransform(toB2(w.t), std::atan2(w.b, w.a));
        wakeAround(s.body);
        if (!nearlySame(frameOf(s.body->GetTransform()).inverse() * w, cr.baked)) markDirty(cr);
      }
    } else if (cr.object != cr.home->object) {
      unsigned rev = chainRevision(cr.object, cr.home->object);
      if (rev != cr.relRev) markDirty(cr);
    }
  }

  // ---- Joints ------------------------------------------------------------------------------

  void destroyJoint(JointRec& jr) {
    if (jr.j) {
      jr.j->GetUserData().pointer = 0;
      world.DestroyJoint(jr.j);
      jr.j = nullptr;
    }
    if (jr.own) eraseValue(jr.own->joints, &jr);
    if (jr.other) eraseValue(jr.other->joints, &jr);
    jr.own = jr.other = nullptr;
  }

  void tryBuild(JointRec& jr) {
    Joint& j = *jr.joint;
    RigidBody* own = j.attachedBody();
    if (!own || !own->rec_) return;
    RigidBody* other = j.connectedBody.get();
    if (j.connectedBody.rawPointer() && !other) return;  // its body was destroyed: idle
    if (other && (!other->rec_ || other == own)) return;
    detail::JointContext ctx;
    ctx.world = &world;
    ctx.own = own->rec_->body;
    ctx.other = other ? other->rec_->body : ground;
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
    jr.own->joints.push_back(&jr);
    if (jr.other) jr.other->joints.push_back(&jr);
  }

  void checkBreaks(float dt) {
    breaking.clear();
    if (!breakable) return;
    float inv = 1.0f / dt;
    for (auto& jr : joints) {
      if (!jr->j || !jr->breakable) continue;
      const Joint& j = *jr->joint;
      bool forceLimit = j.breakForce < 1e30f, torqueLimit = j.breakTorque < 1e30f;
      if (!forceLimit && !torqueLimit) continue;
      if ((forceLimit && jr->j->GetReactionForce(inv).Length() > j.breakForce) ||
          (torqueLimit && std::fabs(jr->j->GetReactionTorque(inv)) > j.breakTorque))
        breaking.push_back(jr->joint);
    }
    for (Joint* j : breaking) {
      if (j->rec_) destroyJoint(*j->rec_);
      j->broken_ = true;
      j->setEnabled(false);
    }
  }

  // ---- Transforms --------------------------------------------------------------------------

  void sortBodies() {
    if (!orderDirty) return;
    std::sort(bodies.begin(), bodies.end(), [](const auto& x, const auto& y) {
      return x->depth != y->depth ? x->depth < y->depth : x->serial < y->serial;
    });
    orderDirty = false;
  }

  /// Objects follow their moving bodies, parents before children (so a child's parent pose is
  /// final when the child is written).
  void writeBack() {
    const Object* lastParent = reinterpret_cast<const Object*>(this);  // nothing yet
    Affine2 parentInv;
    // For a parent that only turns, scales evenly and maybe mirrors, the local angle is
    // sigma * body angle + alpha: no atan2 per body.
    bool conformal = true;
    float sigma = 1, alpha = 0;
    bool any = false;
    const Object* chainParent = lastParent;
    unsigned parentChain = 0;
    for (auto& rp : bodies) {
      BodyRec& r = *rp;
      const b2Transform& xf = r.body->GetTransform();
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
          float tol =
              1e-5f * (std::fabs(pw.a) + std::fabs(pw.b) + std::fabs(pw.c) + std::fabs(pw.d));
          conformal = det > 0 ? std::fabs(pw.a - pw.d) < tol && std::fabs(pw.b + pw.c) < tol
                              : std::fabs(pw.a + pw.d) < tol && std::fabs(pw.b - pw.c) < tol;
          sigma = det < 0 ? -1.0f : 1.0f;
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
        float gx = (isHalfTurn(e.y) ? -1.0f : 1.0f) * sx,
              gy = (isHalfTurn(e.x) ? -1.0f : 1.0f) * sx;
        float z = gx > 0 ? (gy > 0 ? a : -a) : (gy > 0 ? 180 - a : a - 180);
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
        r.chainRev = o.transformRevision() + parentChain;
      }
    }
  }

  void adoptExisting() {
    adopted = true;
    if (!scene) return;
    std::vector<Component*> comps = scene->components();
    for (int pass = 0; pass < 3; ++pass)
      for (Component* c : comps) {
        if (!c || !c->isActiveAndEnabled()) continue;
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
};

// ---- PhysicsWorld ----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() {
  for (auto& r : impl_->bodies) r->rb->rec_ = nullptr, r->rb->world_ = nullptr;
  for (auto& c : impl_->colliders) c->collider->rec_ = nullptr, c->collider->world_ = nullptr;
  for (auto& j : impl_->joints) j->joint->rec_ = nullptr, j->joint->world_ = nullptr;
  for (auto& [key, pair] : impl_->ignored)
    pair.first->pairsWorld_ = pair.second->pairsWorld_ = nullptr;
}

bool PhysicsWorld::loadLayerMatrix(const std::string& path) {
  if (!matrix_.load(path)) return false;
  for (auto& c : impl_->colliders)
    for (b2Fixture* f : c->fixtures) f->Refilter();
  return true;
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
  if (matrix_.collide(a, b) == collide) return;
  matrix_.set(a, b, collide);
  for (auto& c : impl_->colliders)
    if (c->layer == a || c->layer == b)
      for (b2Fixture* f : c->fixtures) f->Refilter();
}

uint32_t PhysicsWorld::layerMask(std::string_view name) const {
  int i = matrix_.index(name);
  return i < 0 ? 0u : 1u << i;
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
  if (&a == &b) return;
  uint64_t key = pairKey(a.serial(), b.serial());
  auto it = impl_->ignored.find(key);
  if (ignore == (it != impl_->ignored.end())) return;
  if (ignore) {
    impl_->ignored.emplace(key, std::make_pair(&a, &b));
    ++a.ignores_;
    ++b.ignores_;
    a.pairsWorld_ = b.pairsWorld_ = this;
  } else {
    impl_->ignored.erase(it);
    --a.ignores_;
    --b.ignores_;
  }
  for (Collider* c : {&a, &b})
    if (c->rec_)
      for (b2Fixture* f : c->rec_->fixtures) f->Refilter();
}

bool PhysicsWorld::isIgnoringCollision(const Collider& a, const Collider& b) const {
  return impl_->ignored.count(pairKey(a.serial(), b.serial())) > 0;
}

void PhysicsWorld::forgetCollider(Collider& c) {
  if (!c.ignores_) return;
  for (auto it = impl_->ignored.begin(); it != impl_->ignored.end();) {
    auto [x, y] = it->second;
    if (x == &c || y == &c) {
      --x->ignores_;
      --y->ignores_;
      it = impl_->ignored.erase(it);
    } else {
      ++it;
    }
  }
}

namespace {

/// The fixtures along the ray from p1 to p2, as Box2D's own ray cast finds them, but triggers and
/// layers outside the mask are skipped before their exact shape test. `report(fixture, point,
/// normal, fraction)` answers as Box2D's ray callbacks do: 0 stops, a fraction clips the ray.
template <class Report>
void castRay(const b2World& world, b2Vec2 p1, b2Vec2 p2, uint32_t mask, Report& report) {
  struct Walker {
    const b2BroadPhase* broadPhase;
    uint32_t mask;
    Report* report;
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
      auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
      b2Fixture* f = proxy->fixture;
      b2RayCastOutput out;
      if (!rayMeets(f, mask) || !f->RayCast(&out, input, proxy->childIndex))
        return input.maxFraction;
      b2Vec2 point = (1.0f - out.fraction) * input.p1 + out.fraction * input.p2;
      return (*report)(f, point, out.normal, out.fraction);
    }
  } walker{&world.GetContactManager().m_broadPhase, mask, &report};
  b2RayCastInput input;
  input.p1 = p1;
  input.p2 = p2;
  input.maxFraction = 1;
  walker.broadPhase->RayCast(&walker, input);
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float length,
                                                uint32_t layerMask) const {
  Vec2 dir = direction.normalized();
  if (!(length > 0) || dir.lengthSquared() == 0) return std::nullopt;
  const_cast<PhysicsWorld*>(this)->syncForQuery();
  b2Fixture* best = nullptr;
  b2Vec2 point, normal;
  float fraction = 1;
  auto nearest = [&](b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) {
    best = f;
    point = p;
    normal = n;
    fraction = frac;
    return frac;
  };
  castRay(impl_->world, toB2(origin), toB2(origin + dir * length), layerMask, nearest);
  if (!best) return std::nullopt;
  ColliderRec* r = recOf(best);
  return RaycastHit{r->collider, r->object, fromB2(point), fromB2(normal), fraction * length};
}

bool PhysicsWorld::raycastHits(Vec2 origin, Vec2 direction, float length,
                               uint32_t layerMask) const {
  Vec2 dir = direction.normalized();
  if (!(length > 0) || dir.lengthSquared() == 0) return false;
  const_cast<PhysicsWorld*>(this)->syncForQuery();
  b2Vec2 p1 = toB2(origin), p2 = toB2(origin + dir * length);
  Impl& w = *impl_;
  w.refreshStatic();
  if (!(w.movingLayers & layerMask)) {
    // Only fixtures that never move can be met: those few, without the tree.
    b2RayCastInput input;
    input.p1 = p1;
    input.p2 = p2;
    input.maxFraction = 1;
    b2RayCastOutput out;
    for (b2Fixture* f : w.staticFixtures)
      if (f->GetBody()->IsEnabled() && rayMeets(f, layerMask))
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
          if (f->RayCast(&out, input, i)) return true;
    return false;
  }
  bool hit = false;
  auto any = [&](b2Fixture*, const b2Vec2&, const b2Vec2&, float) {
    hit = true;
    return 0.0f;  // one is enough
  };
  castRay(w.world, p1, p2, layerMask, any);
  return hit;
}

std::vector<Collider*> PhysicsWorld::overlapCircle(Vec2 center, float radius,
                                                   uint32_t layerMask) const {
  const_cast<PhysicsWorld*>(this)->syncForQuery();
  struct Query : b2QueryCallback {
    b2CircleShape circle;
    b2Transform xf;
    uint32_t mask;
    std::vector<Collider*> found;
    bool ReportFixture(b2Fixture* f) override {
      ColliderRec* r = recOf(f);
      if (!((mask >> layerOf(r->object)) & 1u)) return true;
      if (std::find(found.begin(), found.end(), r->collider) != found.end()) return true;
      if (b2TestOverlap(&circle, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform()))
        found.push_back(r->collider);
      return true;
    }
  } q;
  q.circle.m_radius = std::max(radius, 1e-4f);
  q.xf.SetIdentity();
  q.xf.p = toB2(center);
  q.mask = layerMask;
  b2AABB box;
  box.lowerBound = toB2(center - Vec2{radius, radius});
  box.upperBound = toB2(center + Vec2{radius, radius});
  impl_->world.QueryAABB(&q, box);
  std::sort(q.found.begin(), q.found.end(),
            [](Collider* x, Collider* y) { return x->serial() < y->serial(); });
  return q.found;
}

ContactPoint PhysicsWorld::currentContact() const {
  return impl_->currentContact();
}

void PhysicsWorld::setAllowSleeping(bool allow) {
  impl_->world.SetAllowSleeping(allow);
}

size_t PhysicsWorld::bodyCount() const {
  return impl_->bodies.size();
}

size_t PhysicsWorld::contactCount() const {
  return static_cast<size_t>(impl_->world.GetContactCount());
}

void PhysicsWorld::syncForQuery() {
  if (syncedEpoch_ == Object::transformEpoch() && impl_->adopted && impl_->dirtyList.empty())
    return;
  sync();
}

void PhysicsWorld::sync() {
  Impl& w = *impl_;
  if (!w.adopted) w.adoptExisting();
  w.sweep();
  w.sortBodies();
  // Each body with its own colliders and joints, while their objects are in the cache. No user
  // callback runs in this walk.
  const Object* chainParent = reinterpret_cast<const Object*>(&w);  // nothing yet
  unsigned parentChain = 0;
  for (auto& rp : w.bodies) {
    BodyRec& r = *rp;
    w.pollBody(r);
    // Teleports move no other object: one sum per parent serves its siblings.
    const Object* par = r.object->parent();
    if (par != chainParent) {
      chainParent = par;
      parentChain = chainRevision(par);
    }
    unsigned rev = r.object->transformRevision() + parentChain;
    if (rev != r.chainRev || r.forceTeleport) {
      r.chainRev = rev;
      w.teleport(r);
    }
    for (ColliderRec* cr : r.colliders)
      if (!cr->dirty) w.pollCollider(*cr);
    for (JointRec* jr : r.joints)
      if (jr->own == &r) {
        jr->joint->poll(*jr);
        bool breaks = jr->joint->breakForce < 1e30f || jr->joint->breakTorque < 1e30f;
        if (breaks != jr->breakable) {
          jr->breakable = breaks;
          w.breakable += breaks ? 1 : -1;
        }
      }
  }
  for (size_t i = 0; i < w.staticList.size(); ++i)
    if (!w.staticList[i]->dirty) w.pollCollider(*w.staticList[i]);
  // Rebuilds may deliver ends (a trigger turned solid), whose callbacks may add or remove
  // colliders: removed ones leave a null here, added ones join the end of the list.
  for (size_t i = 0; i < w.dirtyList.size(); ++i) {
    ColliderRec* cr = w.dirtyList[i];
    if (!cr) continue;
    cr->listed = false;
    if (cr->dirty) w.rehome(*cr);
  }
  w.dirtyList.clear();
  if (w.anyMassDirty) {
    w.anyMassDirty = false;
    for (auto& r : w.bodies)
      if (r->massDirty) w.applyMass(*r);
  }
  if (w.retryJoints) {
    w.retryJoints = false;
    for (auto& jr : w.joints)
      if (!jr->j) w.tryBuild(*jr);
  }
  syncedEpoch_ = Object::transformEpoch();
}

void PhysicsWorld::fixedStep(Scene& scene, float dt) {
  Impl& w = *impl_;
  w.scene = &scene;
  b2Vec2 g(gravity.x, gravity.y);
  if (w.world.GetGravity() != g) w.world.SetGravity(g);
  sync();
  ++step_;
  auto t0 = std::chrono::steady_clock::now();
  w.world.Step(dt, velocityIterations, positionIterations);
  solverSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (w.anyRestore) {
    w.anyRestore = false;
    for (auto& r : w.bodies)
      if (r->restoreAngular) {
        r->restoreAngular = false;
        r->body->SetAngularVelocity(r->savedAngular);
      }
  }
  w.checkBreaks(dt);
  w.writeBack();
  // The objects now show the bodies' poses: queries before the next move need no sync.
  if (w.dirtyList.empty()) syncedEpoch_ = Object::transformEpoch();
  w.resolveContacts();
}

void PhysicsWorld::objectReparented(Scene& scene, Object& o) {
  Impl& w = *impl_;
  w.scene = &scene;
  std::vector<Object*> stack{&o};
  while (!stack.empty()) {
    Object* x = stack.back();
    stack.pop_back();
    for (auto& c : x->components()) {
      if (auto* rb = dynamic_cast<RigidBody*>(c.get()); rb && rb->rec_) {
        rb->rec_->depth = depthOf(x);
        rb->rec_->forceTeleport = true;
        w.orderDirty = true;
      } else if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->rec_) {
        w.markDirty(*col->rec_);
      }
    }
    for (auto& ch : x->children()) stack.push_back(ch.get());
  }
}

// ---- Components come and go ----------------------------------------------------------------

void PhysicsWorld::addBody(RigidBody& rb) {
  Impl& w = *impl_;
  w.scene = &rb.scene();
  if (rb.rec_) return;
  w.makeBody(rb);
  w.markSubtreeDirty(rb.object());
  w.retryJoints = true;
}

void PhysicsWorld::noteAngularRestore() {
  impl_->anyRestore = true;
}

void PhysicsWorld::refreshBody(RigidBody& rb) {
  if (!rb.rec_) return;
  impl_->pollBody(*rb.rec_);
  if (rb.rec_->massDirty) impl_->applyMass(*rb.rec_);
  // A kinematic body changed kind mid-step keeps no one-step spin.
  if (rb.bodyType != RigidBody::BodyType::Kinematic) rb.rec_->restoreAngular = false;
}

void PhysicsWorld::removeBody(RigidBody& rb) {
  Impl& w = *impl_;
  BodyRec* r = rb.rec_;
  if (!r) return;
  // Its colliders find a new home before the next step (the next body up, or static); their
  // contacts resolve after that step, so a weapon taken into a limb's body keeps touching.
  w.staticStale = true;
  for (ColliderRec* cr : r->colliders) {
    cr->fixtures.clear();
    cr->home = nullptr;
    w.markDirty(*cr);
  }
  r->colliders.clear();
  std::vector<JointRec*> js = r->joints;
  for (JointRec* jr : js) w.destroyJoint(*jr);
  w.retryJoints = true;
  rb.velocity_ = {};
  rb.angularVelocity_ = 0;
  w.world.DestroyBody(r->body);
  rb.rec_ = nullptr;
  auto it = std::find_if(w.bodies.begin(), w.bodies.end(), [&](auto& u) { return u.get() == r; });
  w.bodies.erase(it);
}

void PhysicsWorld::addCollider(Collider& c) {
  Impl& w = *impl_;
  w.scene = &c.scene();
  if (c.rec_) return;
  auto r = std::make_unique<ColliderRec>();
  r->collider = &c;
  r->object = &c.object();
  r->id = c.serial();
  r->layer = layerOf(&c.object());
  c.rec_ = r.get();
  w.markDirty(*r);
  w.colliders.push_back(std::move(r));
}

void PhysicsWorld::removeCollider(Collider& c) {
  Impl& w = *impl_;
  ColliderRec* r = c.rec_;
  if (!r) return;
  w.leaveHome(*r);
  w.dropOwnStatic(*r);
  w.endPairsOf(r);
  if (r->listed)
    std::replace(w.dirtyList.begin(), w.dirtyList.end(), r, static_cast<ColliderRec*>(nullptr));
  c.rec_ = nullptr;
  auto it =
      std::find_if(w.colliders.begin(), w.colliders.end(), [&](auto& u) { return u.get() == r; });
  w.colliders.erase(it);
}

void PhysicsWorld::addJoint(Joint& j) {
  Impl& w = *impl_;
  w.scene = &j.scene();
  if (j.rec_) return;
  auto r = std::make_unique<JointRec>();
  r->joint = &j;
  j.rec_ = r.get();
  w.joints.push_back(std::move(r));
  w.retryJoints = true;
}

void PhysicsWorld::removeJoint(Joint& j) {
  Impl& w = *impl_;
  JointRec* r = j.rec_;
  if (!r) return;
  w.destroyJoint(*r);
  if (r->breakable) --w.breakable;
  j.rec_ = nullptr;
  auto it = std::find_if(w.joints.begin(), w.joints.end(), [&](auto& u) { return u.get() == r; });
  w.joints.erase(it);
}

}  // namespace hb
