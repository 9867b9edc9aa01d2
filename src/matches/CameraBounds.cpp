/*
 * Keeps one shared reference to the bounds enabled last; disabling clears it only while it still
 * points at the component being disabled.
 */
#include "matches/CameraBounds.h"

namespace hb {

HB_REGISTER(CameraBounds)

void CameraBounds::describe(Describe<CameraBounds>& d) {
  d.field("min", &CameraBounds::min)
      .field("max", &CameraBounds::max)
      .field("floor", &CameraBounds::floor)
      .field("floorShown", &CameraBounds::floorShown);
}

void CameraBounds::onEnable() {
  current_ = this;
}

void CameraBounds::onDisable() {
  if (current_.get() == this) current_ = nullptr;
}

}  // namespace hb
