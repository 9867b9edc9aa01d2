#pragma once
#include <string>

#include "engine/core/Asset.h"

namespace hb {

/// A daily task: a counter of one kind of event with a target and a coin reward.
class Quest : public Asset {
  HB_ASSET(Quest)
 public:
  std::string id;
  /// Progress, raised through addProgress by the code that sees the event (saved).
  int number = 0;
  /// Target.
  int numberMax = 0;
  /// Reward, coins.
  int present = 0;
  /// Written to the quest file but never read back.
  int nowDay = 0;
  /// Sprite name.
  std::string iconQuest;
  /// Target reached (saved).
  bool checkClaim = false;
  /// Reward taken (saved).
  bool checkReceived = false;
  std::string Description;

  /// Counts `events` more; a counter already at INT_MAX (which a quest file may hold) stays
  /// there instead of wrapping to a negative number.
  void addProgress(int events = 1);
};

}  // namespace hb
