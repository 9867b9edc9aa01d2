#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace hb {

class PhysicsWorld;
namespace detail {
struct BodyRec;
class BodySync;
}  // namespace detail

/// A physics body. Its object follows the body after each step; moving the object by code
/// moves the body before the next one. Colliders on this object and below (down to the next
/// RigidBody) are its shapes. The body exists while the component is enabled in an active
/// object. Angles are degrees, counter-clockwise, of the object's x axis (a mirrored object at
/// rest reads 180).
class RigidBody : public Component {
  HB_COMPONENT(RigidBody)
 public:
  enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

  RigidBody() = default;
  ~RigidBody() override;

  /// Writes to these fields take effect before the next step.
  BodyType bodyType = BodyType::Dynamic;
  /// kg; the body's mass unless useAutoMass (then density x area of its colliders).
  float mass = 1;
  bool useAutoMass = false;
  /// Multiplies the world's gravity for this body.
  float gravityScale = 1;
  /// 1/s: how fast velocity and spin bleed away.
  float linearDamping = 0;
  float angularDamping = 0.05f;
  bool fixedRotation = false;
  /// False: the body takes no part in the simulation (no contacts, no motion).
  bool simulated = true;
  /// Continuous collision against other dynamic bodies (fast projectiles).
  bool bullet = false;

  /// units/s
  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  /// deg/s, counter-clockwise
  float angularVelocity() const;
  void setAngularVelocity(float degPerSecond);
  /// Turns the body to `deg` over the coming step: angular velocity = (deg - rotation) / step,
  /// the short way round. The solver may then override it (joints, contacts), and Box2D turns
  /// a body at most 90 degrees in one step.
  void moveRotation(float deg);
  /// Newtons at the centre of mass, for the coming step.
  void addForce(Vec2 force);
  void addForceAtPosition(Vec2 force, Vec2 worldPoint);
  /// N*s at the centre of mass, at once.
  void addImpulse(Vec2 impulse);
  void addTorque(float torque);
  void setBodyType(BodyType t);
  /// Degrees (not wrapped: a body that turned twice reads 720).
  float rotation() const;
  Vec2 position() const;
  Vec2 worldCenterOfMass() const;
  /// The mass the solver uses (kg); 0 for kinematic and static bodies.
  float actualMass() const;
  bool isAwake() const;
  void wakeUp();

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;
  friend class detail::BodySync;
  PhysicsWorld* world_ = nullptr;
  detail::BodyRec* rec_ = nullptr;
  // Kept while there is no Box2D body, and handed to it when it is made.
  Vec2 velocity_;
  float angularVelocity_ = 0;
};

/// The names data may give the values.
template <>
struct EnumNames<RigidBody::BodyType> {
  static constexpr std::array<EnumName<RigidBody::BodyType>, 3> list{
      {{"Dynamic", RigidBody::BodyType::Dynamic},
       {"Kinematic", RigidBody::BodyType::Kinematic},
       {"Static", RigidBody::BodyType::Static}}};
};

}  // namespace hb
