#pragma once
#include <string>

#include "engine/core/Reflection.h"
#include "progression/Cotsume.h"
#include "progression/Weapon.h"

namespace hb {

/// One day of the daily gift, held inside the daily-gift component.
struct AllRewards {
  HB_TYPE(AllRewards)
 public:
  /// Coins; 0 means the day gives an item and shows its name.
  int reward = 0;
  std::string nameReward;
  /// Granted weapon, may be empty.
  Weapon* weapons = nullptr;
  /// Granted costume, may be empty.
  Cotsume* cotsume = nullptr;
  /// Sprite name shown for the day.
  std::string Sprite;
};

}  // namespace hb
