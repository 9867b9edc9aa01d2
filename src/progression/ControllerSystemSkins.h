#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace hb {

class Cotsume;

/// Holds every costume item asset, for dressing enemies and for the costume table.
class ControllerSystemSkins : public Component {
  HB_COMPONENT(ControllerSystemSkins)
 public:
  std::vector<Cotsume*> cotsume;
  /// Written, not read.
  int hpForPVP = 0;
};

}  // namespace hb
