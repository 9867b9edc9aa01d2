#pragma once
#include "engine/core/Component.h"

namespace hb {

/// Marks the second-hand copy of a two-handed weapon. It has no data and no behaviour: the
/// copy strikes by its side tag, and the main weapon's throw destroys it.
class CloneWeaponController : public Component {
  HB_COMPONENT(CloneWeaponController)
};

}  // namespace hb
