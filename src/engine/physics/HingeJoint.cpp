/*
 * Builds a Box2D revolute joint from fields in degrees and carries later edits over to it. Box2D
 * works in radians and, for a mirrored joint, in the opposite sense of rotation, so angles and
 * speeds are converted and negated both going in and coming out. build() and applyLimits() record
 * what they applied, and poll() compares the fields with that record, so plain writes to them
 * reach the joint too.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/core/Object.h"
#include "engine/physics/detail/PhysicsRecords.h"

namespace hb {

HB_REGISTER(HingeJoint)

void HingeJoint::describe(Describe<HingeJoint>& d) {
  d.base<Joint>()
      .field("useLimits", &HingeJoint::useLimits)
      .field("lowerAngle", &HingeJoint::lowerAngle)
      .field("upperAngle", &HingeJoint::upperAngle)
      .field("useMotor", &HingeJoint::useMotor)
      .field("motorSpeed", &HingeJoint::motorSpeed)
      .field("maxMotorTorque", &HingeJoint::maxMotorTorque);
}

namespace {
b2RevoluteJoint* revolute(detail::JointRec* r) {
  return r && r->j ? static_cast<b2RevoluteJoint*>(r->j) : nullptr;
}
}  // namespace

void HingeJoint::build(detail::JointContext& ctx) {
  Vec2 anchorWorld = ctx.ownObject->transformPoint(anchor);
  if (autoConfigureConnectedAnchor && !hasReference_)
    connectedAnchor =
        ctx.otherObject ? ctx.otherObject->inverseTransformPoint(anchorWorld) : anchorWorld;
  Vec2 connWorld =
      ctx.otherObject ? ctx.otherObject->transformPoint(connectedAnchor) : connectedAnchor;
  float sign = ctx.mirrored ? -1.0f : 1.0f;
  if (!hasReference_) {
    // Taken once, since a rebuild while the hinge is bent would make that pose the new zero. It is
    // stored with the mirroring undone: a mirrored difference of 20 degrees is kept as -20, and
    // the sign below turns it back into 20.
    referenceAngle_ = sign * (ctx.own->GetAngle() - ctx.other->GetAngle()) * kRad2Deg;
    hasReference_ = true;
  }
  b2RevoluteJointDef def;
  def.bodyA = ctx.other;
  def.bodyB = ctx.own;
  def.localAnchorA = ctx.other->GetLocalPoint(detail::toB2(connWorld));
  def.localAnchorB = ctx.own->GetLocalPoint(detail::toB2(anchorWorld));
  def.referenceAngle = sign * referenceAngle_ * kDeg2Rad;
  def.collideConnected = enableCollision;
  // Sorted because Box2D requires the lower limit not to exceed the upper.
  float lo = std::min(lowerAngle, upperAngle), hi = std::max(lowerAngle, upperAngle);
  def.enableLimit = useLimits;
  // Mirroring negates the range and so swaps its ends: 10 to 60 becomes -60 to -10.
  def.lowerAngle = (ctx.mirrored ? -hi : lo) * kDeg2Rad;
  def.upperAngle = (ctx.mirrored ? -lo : hi) * kDeg2Rad;
  def.enableMotor = useMotor;
  def.motorSpeed = sign * motorSpeed * kDeg2Rad;
  def.maxMotorTorque = maxMotorTorque;
  ctx.made = ctx.world->CreateJoint(&def);
  appliedUseLimits_ = useLimits;
  appliedLower_ = lowerAngle;
  appliedUpper_ = upperAngle;
  appliedUseMotor_ = useMotor;
  appliedSpeed_ = motorSpeed;
  appliedTorque_ = maxMotorTorque;
}

void HingeJoint::poll(detail::JointRec& rec) {
  b2RevoluteJoint* j = revolute(&rec);
  if (!j) return;
  if (useLimits != appliedUseLimits_ || lowerAngle != appliedLower_ || upperAngle != appliedUpper_)
    applyLimits();
  // Compared apart from the limits, so changing the motor speed often does not set the limits
  // again.
  if (useMotor != appliedUseMotor_ || motorSpeed != appliedSpeed_ ||
      maxMotorTorque != appliedTorque_) {
    float sign = rec.mirrored ? -1.0f : 1.0f;
    j->EnableMotor(useMotor);
    j->SetMotorSpeed(sign * motorSpeed * kDeg2Rad);
    j->SetMaxMotorTorque(maxMotorTorque);
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
    appliedUseMotor_ = useMotor;
    appliedSpeed_ = motorSpeed;
    appliedTorque_ = maxMotorTorque;
  }
}

void HingeJoint::applyLimits() {
  // Recorded even when there is no joint yet; nothing is lost, as build() reads the fields
  // themselves.
  appliedUseLimits_ = useLimits;
  appliedLower_ = lowerAngle;
  appliedUpper_ = upperAngle;
  b2RevoluteJoint* j = revolute(rec_);
  if (!j) return;
  float lo = std::min(lowerAngle, upperAngle), hi = std::max(lowerAngle, upperAngle);
  if (rec_->mirrored) {
    // Held in a temporary because `hi` is overwritten before `lo` is.
    float mirroredLo = -hi;
    hi = -lo;
    lo = mirroredLo;
  }
  j->SetLimits(lo * kDeg2Rad, hi * kDeg2Rad);
  j->EnableLimit(useLimits);
  j->GetBodyA()->SetAwake(true);
  j->GetBodyB()->SetAwake(true);
}

void HingeJoint::setLimits(float lower, float upper) {
  lowerAngle = lower;
  upperAngle = upper;
  // Applied at once, so the next poll() finds no difference.
  applyLimits();
}

void HingeJoint::setUseLimits(bool use) {
  useLimits = use;
  applyLimits();
}

float HingeJoint::jointAngle() const {
  b2RevoluteJoint* j = revolute(rec_);
  if (!j) return 0;
  // Undoes the sign and the radians so the result can be compared with `lowerAngle` and
  // `upperAngle`.
  return (rec_->mirrored ? -1.0f : 1.0f) * j->GetJointAngle() * kRad2Deg;
}

float HingeJoint::jointSpeed() const {
  b2RevoluteJoint* j = revolute(rec_);
  if (!j) return 0;
  return (rec_->mirrored ? -1.0f : 1.0f) * j->GetJointSpeed() * kRad2Deg;
}

}  // namespace hb
