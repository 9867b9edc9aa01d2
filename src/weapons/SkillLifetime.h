#pragma once
#include <limits>

namespace hb {

class Component;

/// How long a skill object lives. A member with a lifetime asks, every frame, to be destroyed
/// `seconds` later; the earliest request wins, so the object lives `seconds` from the first
/// frame that asked. (One deadline stands in for a routine per frame: same end, no pile-up.)
class SkillLifetime {
 public:
  /// Call once per frame while the lifetime runs. Destroys the owner's object when an earlier
  /// request has come due and returns true then.
  bool tick(Component& owner, float seconds);
  bool running() const { return deadline_ != kNever; }
  /// Scaled scene time at which the object goes.
  double deadline() const { return deadline_; }

  /// The countdown form: takes the frame time off `left` and destroys the owner's object
  /// once it is 0 or less. Returns true when it destroyed it.
  static bool countdown(Component& owner, float& left);

 private:
  static constexpr double kNever = std::numeric_limits<double>::infinity();
  double deadline_ = kNever;
};

}  // namespace hb
