#pragma once
#include <string>

#include "engine/core/Reflection.h"

namespace hb {

/// One line of the costume table text ("CotsumesDataNew").
struct CotsumeFrom {
  HB_TYPE(CotsumeFrom)
 public:
  int id = 0;
  std::string name;
  int HPbase = 0;
  int HPmax = 0;
  int cost = 0;
  float rate = 0;
  int levelunlock = 0;
};

}  // namespace hb
