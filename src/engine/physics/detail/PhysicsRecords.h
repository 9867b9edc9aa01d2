#pragma once
// The physics world's own book-keeping beside each component. Only src/engine/physics includes
// this header: Box2D stays out of every header the game sees.
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/LayerMatrix.h"

namespace hb {
class RigidBody;
class Collider;
class Joint;
class Object;
class PhysicsWorld;
}  // namespace hb

namespace hb::detail {

struct ColliderRec;
struct JointRec;
struct PairRec;

/// One Box2D body: a RigidBody's, or the implicit static body of a collider with no body above.
struct BodyRec {
  RigidBody* rb = nullptr;  // null for an implicit static body
  Object* object = nullptr;
  b2Body* body = nullptr;
  std::vector<ColliderRec*> colliders;
  std::vector<JointRec*> joints;  // joints with this body at either end
  uint32_t serial = 0;            // creation order, for stable sorting
  int depth = 0;                  // ancestors of the object: parents are written back first
  unsigned chainRev = 0;          // sum of transform revisions up the chain when last in sync
  b2Transform written;            // pose last written to (or read from) the object
  bool massDirty = false;
  bool forceTeleport = false;  // re-read the pose from the object before the next step
  // RigidBody fields as last applied, to notice writes to the public fields.
  int type = 0;
  float mass = 0, gravityScale = 0, linearDamping = 0, angularDamping = 0;
  bool fixedRotation = false, simulated = true, useAutoMass = false, bullet = false;
  // moveRotation on a kinematic body holds for one step only.
  bool restoreAngular = false;
  float savedAngular = 0;
};

/// One collider: its fixtures on its current home body.
struct ColliderRec {
  Collider* collider = nullptr;
  Object* object = nullptr;
  uint32_t id = 0;
  BodyRec* home = nullptr;
  std::unique_ptr<BodyRec> ownStatic;  // home when no RigidBody is at or above the object
  std::vector<b2Fixture*> fixtures;
  Affine2 baked;        // the object's transform in the home body's frame when built
  unsigned relRev = 0;  // revisions from the object up to (not including) the home object
  int layer = 0;
  bool trigger = false;
  uint64_t shapeHash = 0;
  float friction = 0, bounciness = 0, density = 0;
  bool dirty = true;    // find the home and build before the next step
  bool listed = false;  // in the world's dirty list
  int ignoreCount = 0;
  std::vector<PairRec*> pairs;
};

/// A pair of colliders in contact (or about to be): counted over their fixture contacts.
struct PairRec {
  ColliderRec* a = nullptr;  // lower id
  ColliderRec* b = nullptr;
  uint64_t key = 0;
  int count = 0;           // touching fixture contacts now
  bool delivered = false;  // begin was delivered and end not yet
  bool trigger = false;
  bool dead = false;
  bool changed = false;  // queued for the after-step resolution
  long beganStep = -1;
  b2Contact* contact = nullptr;  // one touching contact, for the contact point
};

struct JointRec {
  Joint* joint = nullptr;
  b2Joint* j = nullptr;
  BodyRec* own = nullptr;
  BodyRec* other = nullptr;  // null: the world
  bool breakable = false;    // a finite break force or torque, as last seen
  bool mirrored = false;     // built in a mirrored frame: angles and limits read the other way
};

/// What a joint needs to build itself.
struct JointContext {
  b2World* world = nullptr;
  b2Body* own = nullptr;
  b2Body* other = nullptr;  // the connected body, or the world's ground body
  Object* ownObject = nullptr;
  Object* otherObject = nullptr;  // null when connected to the world
  bool mirrored = false;
  b2Joint* made = nullptr;
};

inline b2Vec2 toB2(Vec2 v) {
  return {v.x, v.y};
}
inline Vec2 fromB2(b2Vec2 v) {
  return {v.x, v.y};
}

/// The key of a pair of colliders by their serials, whichever comes first.
inline uint64_t pairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

inline ColliderRec* recOf(b2Fixture* f) {
  return reinterpret_cast<ColliderRec*>(f->GetUserData().pointer);
}

/// The object's layer, or 0 when it is outside 0..31 (the filter shifts by it).
inline int layerOf(const Object* o) {
  return o->layer >= 0 && o->layer < LayerMatrix::kLayers ? o->layer : 0;
}

template <class T>
void eraseValue(std::vector<T*>& v, T* x) {
  auto it = std::find(v.begin(), v.end(), x);
  if (it != v.end()) v.erase(it);
}

}  // namespace hb::detail
