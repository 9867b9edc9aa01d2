#pragma once
#include <algorithm>

#include "engine/core/Math.h"

namespace hb {

/// Critically damped glide of `current` toward `goal` over about `smoothTime` seconds, with no
/// speed limit. `velocity` carries the motion between calls. A step that would pass the goal
/// stops on it, with the velocity zeroed, so the glide never overshoots.
inline Vec3 smoothDamp(Vec3 current, Vec3 goal, Vec3& velocity, float smoothTime, float dt) {
  // A smooth time of 0 would divide by zero; the shortest glide is a snap within a frame.
  float omega = 2.0f / std::max(1e-4f, smoothTime);
  float x = omega * dt;
  float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vec3 c = current - goal;
  Vec3 m = (velocity + c * omega) * dt;
  velocity = (velocity - m * omega) * k;
  Vec3 next = goal + (c + m) * k;
  Vec3 ahead = goal - current, past = next - goal;
  if (ahead.x * past.x + ahead.y * past.y + ahead.z * past.z > 0) {
    next = goal;
    velocity = {};
  }
  return next;
}

}  // namespace hb
