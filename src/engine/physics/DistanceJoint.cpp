/*
 * Builds a Box2D distance joint between two anchors and keeps its length in step with the fields.
 * Should build() run again, `distanceTaken_` keeps the anchor and distance derived the first time.
 * poll() compares the fields with the values last applied and touches the joint only when they
 * differ.
 */
#include "engine/physics/DistanceJoint.h"

#include "engine/core/Object.h"
#include "engine/physics/detail/PhysicsRecords.h"

namespace hb {

HB_REGISTER(DistanceJoint)

void DistanceJoint::describe(Describe<DistanceJoint>& d) {
  d.base<Joint>()
      .field("distance", &DistanceJoint::distance)
      .field("autoDistance", &DistanceJoint::autoDistance)
      .field("maxDistanceOnly", &DistanceJoint::maxDistanceOnly);
}

namespace {
void applyLength(b2DistanceJoint* j, float distance, bool maxOnly) {
  // A zero or negative `distance` becomes Box2D's smallest length.
  float len = std::max(distance, b2_linearSlop);
  // Box2D clamps the order of min and max: set max first when growing, min first when shrinking.
  if (len > j->GetMaxLength()) {
    // Growing from 1 to 3, a minimum of 3 set first would be clamped to the old maximum of 1.
    j->SetMaxLength(len);
    j->SetMinLength(maxOnly ? 0.0f : len);
  } else {
    j->SetMinLength(maxOnly ? 0.0f : len);
    j->SetMaxLength(len);
  }
  j->SetLength(len);
  // Box2D's setters do not wake the bodies.
  j->GetBodyA()->SetAwake(true);
  j->GetBodyB()->SetAwake(true);
}
}  // namespace

void DistanceJoint::build(detail::JointContext& ctx) {
  Vec2 anchorWorld = ctx.ownObject->transformPoint(anchor);
  // Measuring again on a rebuild would take whatever pose the bodies have reached as the intended
  // one.
  if (autoConfigureConnectedAnchor && !distanceTaken_)
    connectedAnchor =
        ctx.otherObject ? ctx.otherObject->inverseTransformPoint(anchorWorld) : anchorWorld;
  // Without another object, `connectedAnchor` is already in world space.
  Vec2 connWorld =
      ctx.otherObject ? ctx.otherObject->transformPoint(connectedAnchor) : connectedAnchor;
  if (autoDistance && !distanceTaken_) distance = Vec2::distance(anchorWorld, connWorld);
  distanceTaken_ = true;
  b2DistanceJointDef def;
  def.bodyA = ctx.other;
  def.bodyB = ctx.own;
  def.localAnchorA = ctx.other->GetLocalPoint(detail::toB2(connWorld));
  def.localAnchorB = ctx.own->GetLocalPoint(detail::toB2(anchorWorld));
  float len = std::max(distance, b2_linearSlop);
  def.length = len;
  // A minimum of 0 lets the rope go slack.
  def.minLength = maxDistanceOnly ? 0.0f : len;
  def.maxLength = len;
  def.stiffness = 0;  // rigid
  def.damping = 0;
  def.collideConnected = enableCollision;
  ctx.made = ctx.world->CreateJoint(&def);
  appliedDistance_ = distance;
  appliedMaxOnly_ = maxDistanceOnly;
}

void DistanceJoint::poll(detail::JointRec& rec) {
  if (!rec.j || (distance == appliedDistance_ && maxDistanceOnly == appliedMaxOnly_)) return;
  applyLength(static_cast<b2DistanceJoint*>(rec.j), distance, maxDistanceOnly);
  appliedDistance_ = distance;
  appliedMaxOnly_ = maxDistanceOnly;
}

}  // namespace hb
