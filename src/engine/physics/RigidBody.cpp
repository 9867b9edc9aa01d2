/*
 * Gives game code access to a Box2D body through the record rec_, converting between degrees and
 * Box2D's radians on the way. The world adds the body on enable and removes it on disable. While
 * there is no record, velocities come from the stored members, poses from the object, and forces
 * are dropped.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsRecords.h"

namespace hb {

HB_REGISTER(RigidBody)

void RigidBody::describe(Describe<RigidBody>& d) {
  d.field("bodyType", &RigidBody::bodyType)
      .field("mass", &RigidBody::mass)
      .field("useAutoMass", &RigidBody::useAutoMass)
      .field("gravityScale", &RigidBody::gravityScale)
      .field("linearDamping", &RigidBody::linearDamping)
      .field("angularDamping", &RigidBody::angularDamping)
      .field("fixedRotation", &RigidBody::fixedRotation)
      .field("simulated", &RigidBody::simulated)
      .field("bullet", &RigidBody::bullet);
}

RigidBody::~RigidBody() = default;

void RigidBody::onEnable() {
  // With no physics world in the scene this stays null; a world added later adopts enabled bodies
  // by that null.
  world_ = PhysicsWorld::of(scene());
  if (world_) world_->addBody(*this);
}

void RigidBody::onDisable() {
  if (world_) world_->removeBody(*this);
  world_ = nullptr;
}

Vec2 RigidBody::velocity() const {
  return rec_ ? detail::fromB2(rec_->body->GetLinearVelocity()) : velocity_;
}

void RigidBody::setVelocity(Vec2 v) {
  // Stored even when a body exists, as the fallback for velocity() without one.
  velocity_ = v;
  if (rec_) rec_->body->SetLinearVelocity(detail::toB2(v));
}

float RigidBody::angularVelocity() const {
  return rec_ ? rec_->body->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void RigidBody::setAngularVelocity(float deg) {
  angularVelocity_ = deg;
  if (rec_) rec_->body->SetAngularVelocity(deg * kDeg2Rad);
}

// Turns the body by giving it the spin that covers the angle in one fixed step: from 30 to 40
// degrees in 0.02 s is 500 deg/s. Does nothing without a body.
void RigidBody::moveRotation(float deg) {
  if (!rec_) return;
  b2Body* b = rec_->body;
  float turn = wrapAngle(deg - b->GetAngle() * kRad2Deg);
  // A kinematic body keeps its velocity after the step, so the old one is saved for the world to
  // restore. A second call before the step must not save again, or it would store the temporary
  // spin.
  if (b->GetType() == b2_kinematicBody && !rec_->restoreAngular) {
    rec_->restoreAngular = true;
    rec_->savedAngular = b->GetAngularVelocity();
    world_->noteAngularRestore();
  }
  b->SetAngularVelocity(turn * kDeg2Rad / Time::kFixedDelta);
  // Box2D wakes a body by itself only for a nonzero spin.
  b->SetAwake(true);
}

void RigidBody::addForce(Vec2 f) {
  if (rec_) rec_->body->ApplyForceToCenter(detail::toB2(f), true);
}

// Both arguments are in world space; a force off the centre of mass also turns the body.
void RigidBody::addForceAtPosition(Vec2 f, Vec2 p) {
  if (rec_) rec_->body->ApplyForce(detail::toB2(f), detail::toB2(p), true);
}

// Changes the velocity at once, while a force acts over the next step.
void RigidBody::addImpulse(Vec2 i) {
  if (rec_) rec_->body->ApplyLinearImpulseToCenter(detail::toB2(i), true);
}

void RigidBody::addTorque(float t) {
  if (rec_) rec_->body->ApplyTorque(t, true);
}

void RigidBody::setBodyType(BodyType t) {
  bodyType = t;
  // An existing body is refreshed now; without a world only the field changes.
  if (world_) world_->refreshBody(*this);
}

float RigidBody::rotation() const {
  // Box2D doesn't wrap its angle, so two full turns read as 720.
  return rec_ ? rec_->body->GetAngle() * kRad2Deg : object().rotation();
}

Vec2 RigidBody::position() const {
  return rec_ ? detail::fromB2(rec_->body->GetPosition()) : object().position();
}

Vec2 RigidBody::worldCenterOfMass() const {
  return rec_ ? detail::fromB2(rec_->body->GetWorldCenter()) : object().position();
}

float RigidBody::actualMass() const {
  // Box2D gives static and kinematic bodies a mass of zero, the same value as with no body.
  return rec_ ? rec_->body->GetMass() : 0.0f;
}

bool RigidBody::isAwake() const {
  return rec_ && rec_->body->IsAwake();
}

void RigidBody::wakeUp() {
  if (rec_) rec_->body->SetAwake(true);
}

}  // namespace hb
