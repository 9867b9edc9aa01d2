#pragma once
#include "engine/physics/Joint.h"

namespace hb {

/// Keeps the two anchors at `distance` (a rigid rod), or at most that far apart (a rope).
class DistanceJoint : public Joint {
  HB_COMPONENT(DistanceJoint)
 public:
  /// World units.
  float distance = 1;
  /// Take the distance from the anchors when the joint is first built.
  bool autoDistance = true;
  /// A rope: the anchors may come closer than `distance`.
  bool maxDistanceOnly = false;

 protected:
  void build(detail::JointContext& ctx) override;
  void poll(detail::JointRec& rec) override;

 private:
  bool distanceTaken_ = false;
  float appliedDistance_ = 0;
  bool appliedMaxOnly_ = false;
};

}  // namespace hb
