/*
 * Ties a joint component's lifetime to the scene's physics world, which keeps the record behind
 * rec_. Enabling registers the joint and disabling takes it out; the queries in between read the
 * Box2D joint through that record and give zero while there is none.
 */
#include "engine/physics/Joint.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/PhysicsRecords.h"

namespace hb {

HB_REGISTER(Joint)

void Joint::describe(Describe<Joint>& d) {
  d.field("connectedBody", &Joint::connectedBody)
      .field("anchor", &Joint::anchor)
      .field("connectedAnchor", &Joint::connectedAnchor)
      .field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor)
      .field("enableCollision", &Joint::enableCollision)
      .field("breakForce", &Joint::breakForce)
      .field("breakTorque", &Joint::breakTorque);
}

RigidBody* Joint::attachedBody() const {
  RigidBody* rb = object().getComponent<RigidBody>();
  return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

bool Joint::isBuilt() const {
  return rec_ && rec_->j;
}

// Box2D keeps the impulse of the last step, so it needs the inverse step time to give a force: 2
// N*s over 0.02 s is 100 N.
float Joint::reactionForce() const {
  return isBuilt() ? rec_->j->GetReactionForce(1.0f / Time::kFixedDelta).Length() : 0.0f;
}

float Joint::reactionTorque() const {
  return isBuilt() ? std::fabs(rec_->j->GetReactionTorque(1.0f / Time::kFixedDelta)) : 0.0f;
}

void Joint::onEnable() {
  // Enabling again after a break starts afresh.
  broken_ = false;
  world_ = PhysicsWorld::of(scene());
  if (world_) world_->addJoint(*this);
}

void Joint::onDisable() {
  if (world_) world_->removeJoint(*this);
  world_ = nullptr;
}

}  // namespace hb
