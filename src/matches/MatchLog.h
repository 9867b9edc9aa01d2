#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace hb {

class Local;

/// The level matches finished in this run, in the order they finished. A match is finished
/// when its result is shown: the victory (the level is cleared) or the defeat face. A match
/// left or restarted before that leaves no entry.
class MatchLog : public Component {
  HB_COMPONENT(MatchLog)
 public:
  struct Entry {
    /// 1-based number of the level in the star keeper's list (0 when it has no button).
    int level = 0;
    /// "victory" or "defeat".
    std::string result;
    int stars = 0;
    /// Coins the result face pays: the match's total on a victory, 0 on a defeat (the defeat
    /// face shows and pays none).
    int coins = 0;
    /// Seconds of scaled time from the match's first frame to its result.
    float seconds = 0;
    /// Id of the weapon the player went into the match with ("" when empty-handed).
    std::string weapon;
    /// Powers the player spent in the match.
    int powersUsed = 0;
  };
  std::vector<Entry> entries;
  /// Seconds of scaled time since the last entry was added.
  float sinceLast = 0;

  /// The entries as a JSON array of objects (level, result, stars, coins, seconds, weapon,
  /// powersUsed).
  Value toValue() const;

  void onUpdate() override;

 private:
  Ref<Local> match_;
  double startedAt_ = 0;
  bool logged_ = false;
  /// The weapon the player started the running match with, once armed.
  std::string weapon_;
  bool armed_ = false;
  /// Powers owned when the running match began (none can be bought during a match).
  int powersAtStart_ = 0;
};

}  // namespace hb
