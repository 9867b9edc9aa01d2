#pragma once
#include <string>

#include "engine/core/Asset.h"

namespace hb {

/// A consumable power (heal, shield, freeze, blast): a count spent one per use in battle.
class Power : public Asset {
  HB_ASSET(Power)
 public:
  std::string id;
  std::string namePower;
  /// Sprite name.
  std::string iconPower;
  /// Number owned (saved).
  int amount = 0;
  /// Bound applied when the lucky spin adds powers; buying has no limit.
  int maxAmount = 0;
  std::string description;
  /// Price of one unit, coins.
  int cost = 0;
};

}  // namespace hb
