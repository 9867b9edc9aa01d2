#pragma once

namespace hb {

class Object;

/// The player's freeze power as the level and the survival match serve it: every enemy
/// fighter below the match stops (static body, AI off), and `kSeconds` later every enemy below
/// it at that moment moves again, those that entered or died meanwhile included. A second
/// freeze does not prolong the first: the first thaw releases everyone.
class EnemyFreeze {
 public:
  static constexpr float kSeconds = 3;

  /// Stops every enemy below `match` now.
  static void hold(Object& match);
  /// The thaw, `kSeconds` after the freeze: every enemy below `match` moves again.
  static void release(Object& match);
};

}  // namespace hb
