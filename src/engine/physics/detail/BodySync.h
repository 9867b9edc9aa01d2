#pragma once
// The Box2D bodies, fixtures and joints that the RigidBody, Collider and Joint components stand
// for: made when the components come alive, brought up to date with their fields and with the
// objects moved by code before each step, and written back to the objects after it.
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/PhysicsRecords.h"

namespace hb {
class Scene;
}

namespace hb::detail {

class ContactPairing;

class BodySync final : public b2DestructionListener {
 public:
  /// `ground` is the far end of joints connected to nothing.
  BodySync(b2World& world, b2Body* ground, ContactPairing& contacts)
      : world_(world), ground_(ground), contacts_(contacts) {}

  void SayGoodbye(b2Joint* j) override;
  void SayGoodbye(b2Fixture*) override {}

  // Components come and go ---------------------------------------------------------------------
  void addBody(RigidBody& rb);
  void removeBody(RigidBody& rb);
  /// Applies the body's fields now (its kind changed by code, mid-frame).
  void refreshBody(RigidBody& rb);
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void addJoint(Joint& j);
  void removeJoint(Joint& j);
  /// The object moved to another parent: its bodies re-read their poses, its colliders their
  /// homes, before the next step.
  void reparented(Object& o);
  /// The world goes: the components keep no pointer to it.
  void detachAll();

  // Each step ------------------------------------------------------------------------------------
  /// Applies field writes and code moves, rebuilds what changed and makes the joints that can
  /// be made. Rebuilding a trigger as a solid (or back) delivers the ends of its pairs.
  void syncAll();
  /// A kinematic body turned by moveRotation gets its own spin back after the step.
  void noteAngularRestore() { anyRestore_ = true; }
  void restoreAngularVelocities();
  /// Joints whose reaction in the last step exceeded their break force or torque break.
  void checkBreaks(float dt);
  /// Objects follow their moving bodies, parents before children.
  void writeBack();

  /// Nothing waits to be rebuilt.
  bool clean() const { return dirtyList_.empty(); }
  bool adopted() const { return adopted_; }
  /// The components already in the scene when the world was added are taken in from now on.
  void markAdopted() { adopted_ = true; }
  Scene* scene() const { return scene_; }
  void setScene(Scene* s) { scene_ = s; }

  size_t bodyCount() const { return bodies_.size(); }
  /// Every collider, in creation order.
  const std::vector<std::unique_ptr<ColliderRec>>& colliders() const { return colliders_; }
  /// Changes whenever a fixture is made or destroyed, a body changes kind or a collider layer:
  /// what queries keep about the fixtures is stale then.
  unsigned long fixtureRevision() const { return fixtureRevision_; }

 private:
  void copyFields(BodyRec& r);
  void pollBody(BodyRec& r);
  void applyMass(BodyRec& r);
  BodyRec* makeBody(RigidBody& rb);
  void markDirty(ColliderRec& cr);
  /// The body whose shapes the object's colliders are: nearest enabled RigidBody at or above.
  static BodyRec* homeOf(const Object* o);
  void markSubtreeDirty(Object& o);
  /// A body moved by code wakes, and so does whatever rested on it.
  static void wakeAround(b2Body* b);
  void teleport(BodyRec& r);

  void destroyFixtures(ColliderRec& cr);
  void leaveHome(ColliderRec& cr);
  void dropOwnStatic(ColliderRec& cr);
  void build(ColliderRec& cr, BodyRec* target, const Affine2& toBody);
  /// Finds the collider's body and (re)builds its fixtures when anything changed.
  void rehome(ColliderRec& cr);
  void pollCollider(ColliderRec& cr);

  void destroyJoint(JointRec& jr);
  void tryBuild(JointRec& jr);

  void sortBodies();

  b2World& world_;
  b2Body* ground_;
  ContactPairing& contacts_;
  Scene* scene_ = nullptr;
  bool adopted_ = false;
  uint32_t bodySerial_ = 0;

  std::vector<std::unique_ptr<BodyRec>> bodies_;  // by (depth, serial) unless orderDirty_
  bool orderDirty_ = false;
  std::vector<std::unique_ptr<ColliderRec>> colliders_;  // creation order
  std::vector<ColliderRec*> dirtyList_;   // to (re)build before the next step; null: removed
  std::vector<ColliderRec*> staticList_;  // colliders on their own implicit static body
  bool anyMassDirty_ = false;
  int breakable_ = 0;  // joints with a finite break force or torque
  bool anyRestore_ = false;
  std::vector<std::unique_ptr<JointRec>> joints_;
  bool retryJoints_ = false;
  unsigned long fixtureRevision_ = 0;
  std::vector<ColliderShape> shapes_;
  std::vector<Joint*> breaking_;
};

}  // namespace hb::detail
