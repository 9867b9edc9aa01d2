#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace hb {

class Phase;

/// One level of the star keeper's list: the level button and its stars as last copied from it.
struct test {
  HB_TYPE(test)
 public:
  Ref<Phase> phase;
  int Star = 0;
};

}  // namespace hb
