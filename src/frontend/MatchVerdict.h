#pragma once
#include "engine/core/Component.h"

namespace hb {

/// The battle scene's damage system, which holds the verdict of the running match, as the
/// pause menu sees it: the menu's data names it, and the menu reads nothing of it.
class MatchVerdict : public Component {
  HB_COMPONENT(MatchVerdict)

 protected:
  MatchVerdict() = default;
};

}  // namespace hb
