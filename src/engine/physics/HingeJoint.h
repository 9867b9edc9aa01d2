#pragma once
#include "engine/physics/Joint.h"

namespace hb {

/// Lets the two bodies turn about one shared point. The joint angle is this body's rotation
/// relative to the connected body's, minus what it was when the joint was first built, read in
/// this object's own frame (a mirrored ragdoll reads and limits its angles like the original).
class HingeJoint : public Joint {
  HB_COMPONENT(HingeJoint)
 public:
  bool useLimits = false;
  /// Degrees, lower <= upper.
  float lowerAngle = 0;
  float upperAngle = 0;
  bool useMotor = false;
  /// deg/s
  float motorSpeed = 0;
  /// N*m
  float maxMotorTorque = 10000;

  void setLimits(float lower, float upper);
  void setUseLimits(bool use);
  /// Degrees; 0 when the joint is not built.
  float jointAngle() const;
  /// deg/s
  float jointSpeed() const;
  /// The relative rotation taken as zero (degrees), fixed the first time the joint is built.
  float referenceAngle() const { return referenceAngle_; }

 protected:
  void build(detail::JointContext& ctx) override;
  void poll(detail::JointRec& rec) override;

 private:
  void applyLimits();
  float referenceAngle_ = 0;
  bool hasReference_ = false;
  // As last given to Box2D.
  bool appliedUseLimits_ = false, appliedUseMotor_ = false;
  float appliedLower_ = 0, appliedUpper_ = 0, appliedSpeed_ = 0, appliedTorque_ = 0;
};

}  // namespace hb
