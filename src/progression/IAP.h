#pragma once
#include <string>

#include "engine/core/Asset.h"

namespace hb {

/// A coin offer. Only `id` and `coins` matter to the game; the rest is shop-front text.
class IAP : public Asset {
  HB_ASSET(IAP)
 public:
  std::string id;
  std::string name;
  /// Sprite name.
  std::string icon;
  /// Coins granted.
  int coins = 0;
  float cost = 0;
  std::string packageName;
};

}  // namespace hb
