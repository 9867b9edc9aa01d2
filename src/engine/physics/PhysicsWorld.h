#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/LayerMatrix.h"

namespace hb {

class Collider;
class RigidBody;
class Joint;

struct RaycastHit {
  Collider* collider = nullptr;
  Object* object = nullptr;  // the collider's object
  Vec2 point;                // world units
  Vec2 normal;               // unit, pointing out of the hit surface
  float distance = 0;        // from the origin, world units
};

/// The contact being delivered, as seen by the component receiving the callback.
struct ContactPoint {
  Vec2 point;             // world units; for triggers the middle of the overlap of the bounds
  Vec2 normal;            // unit, from the receiving collider towards the other (zero for triggers)
  Vec2 relativeVelocity;  // the other's velocity minus the receiver's at the point, units/s
};

/// The 2D physics of one scene (Box2D inside). Add it before building objects:
///   scene.addSystem(std::make_unique<PhysicsWorld>());
/// Each fixed step (0.02 s): bodies moved by code follow their objects, one Box2D step runs,
/// breakable joints are checked, objects follow their dynamic and kinematic bodies, then the
/// contact and trigger callbacks are delivered: begins and ends first, then stays, each in the
/// order of the colliders' creation (lower first), the lower collider's object first.
/// Nothing changes the Box2D world inside its own callbacks.
class PhysicsWorld : public SceneSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld* of(Scene& scene) { return scene.system<PhysicsWorld>(); }

  /// World units / s^2; read before every step.
  Vec2 gravity{0, -9.81f};
  /// Solver iterations per step (Box2D's recommended 8 and 3).
  int velocityIterations = 8;
  int positionIterations = 3;

  // Layers ----------------------------------------------------------------------------------
  /// Loads layer names and the collision matrix (data/physics.json). False, logged, on error.
  bool loadLayerMatrix(const std::string& path);
  bool layersCollide(int a, int b) const { return matrix_.collide(a, b); }
  void setLayersCollide(int a, int b, bool collide);
  const LayerMatrix& layers() const { return matrix_; }
  /// Mask bit of the named layer (0 when unknown), for ray casts: mask("Arena") | mask("Enemy").
  uint32_t layerMask(std::string_view name) const;
  /// Keeps (or stops keeping) one pair of colliders from touching, as long as both exist.
  void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
  bool isIgnoringCollision(const Collider& a, const Collider& b) const;

  // Queries ---------------------------------------------------------------------------------
  /// The nearest solid collider on a layer in `layerMask` along the ray; triggers are not hit.
  std::optional<RaycastHit> raycast(Vec2 origin, Vec2 direction, float length,
                                    uint32_t layerMask = 0xffffffffu) const;
  /// Whether the same ray meets any solid collider in the mask; stops at the first one found
  /// (cheaper than raycast when the nearest hit does not matter).
  bool raycastHits(Vec2 origin, Vec2 direction, float length,
                   uint32_t layerMask = 0xffffffffu) const;
  /// Colliders (triggers too) on a layer in the mask that overlap the circle, in creation order.
  std::vector<Collider*> overlapCircle(Vec2 center, float radius,
                                       uint32_t layerMask = 0xffffffffu) const;

  /// Inside a contact or trigger callback: where the contact is. Outside one: zeros.
  ContactPoint currentContact() const;
  Vec2 lastContactPoint() const { return currentContact().point; }

  /// Bodies at rest fall asleep (Box2D's default); fighters kept awake by their balance never do.
  void setAllowSleeping(bool allow);
  /// Fixed steps run so far.
  long stepCount() const { return step_; }
  /// Wall-clock seconds spent inside the solver's own steps so far (benchmarks compare it with
  /// the whole frame).
  double solverSeconds() const { return solverSeconds_; }
  size_t bodyCount() const;
  /// Box2D contacts (pairs of fixtures whose bounds overlap), touching or not.
  size_t contactCount() const;

  // SceneSystem -----------------------------------------------------------------------------
  void fixedStep(Scene& scene, float dt) override;
  void objectReparented(Scene& scene, Object& o) override;
  /// The layers as physics.json names them: data loaded into this scene may use the names.
  int layerNamed(std::string_view name) const override { return matrix_.index(name); }

  /// Applies code moves and rebuilds before a query or a step (done automatically).
  void sync();

 private:
  friend class RigidBody;
  friend class Collider;
  friend class Joint;
  struct Impl;

  void addBody(RigidBody& rb);
  void removeBody(RigidBody& rb);
  void refreshBody(RigidBody& rb);
  void noteAngularRestore();
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void forgetCollider(Collider& c);
  void addJoint(Joint& j);
  void removeJoint(Joint& j);

  /// Brings poses and new colliders up to date for a query; a no-op while nothing has moved
  /// or been added since the last sync. Layers and triggers are read live by the queries.
  void syncForQuery();

  LayerMatrix matrix_;
  long step_ = 0;
  unsigned long long epochNow() const;  // the scene's transform epoch (0 before it is known)
  unsigned long long syncedEpoch_ = ~0ull;
  double solverSeconds_ = 0;
  std::unique_ptr<Impl> impl_;
};

}  // namespace hb
