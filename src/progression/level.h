#pragma once

#include "engine/core/Asset.h"

namespace hb {

/// The weapon store's purchase gate: a coin purchase needs `levelplayer` >= the weapon's
/// `levelUnlock`. Designer data; no code writes it.
class level : public Asset {
  HB_ASSET(level)
 public:
  int levelplayer = 0;
};

}  // namespace hb
