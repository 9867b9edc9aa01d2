#pragma once

namespace hb {

/// Game time of one scene. Scaled time drives gameplay; unscaled time drives real-time waits.
class Time {
 public:
  /// Longest frame step gameplay ever sees, seconds (a hitch does not teleport fighters).
  static constexpr float kMaxDelta = 0.1f;
  /// The physics step, seconds (50 Hz).
  static constexpr float kFixedDelta = 0.02f;

  /// Scaled frame time, seconds, capped at kMaxDelta. Inside a physics step this is fixedDelta.
  float delta() const { return inFixedStep_ ? kFixedDelta : delta_; }
  float unscaledDelta() const { return unscaledDelta_; }
  float fixedDelta() const { return kFixedDelta; }
  float scale() const { return scale_; }
  void setScale(float s) { scale_ = s < 0 ? 0 : s; }
  /// Scaled seconds since the scene started.
  double time() const { return time_; }
  /// Real seconds since the scene started.
  double realTime() const { return realTime_; }
  long frameCount() const { return frame_; }
  bool inFixedStep() const { return inFixedStep_; }

  /// Advances by one frame of `realDelta` real seconds; returns the scaled delta.
  float beginFrame(float realDelta);
  /// Number of fixed steps due this frame (consumes the accumulated scaled time).
  int takeFixedSteps();
  void setInFixedStep(bool v) { inFixedStep_ = v; }

 private:
  float scale_ = 1.0f;
  float delta_ = 0, unscaledDelta_ = 0;
  double time_ = 0, realTime_ = 0, accumulator_ = 0;
  long frame_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace hb
