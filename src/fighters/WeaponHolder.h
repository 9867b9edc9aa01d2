#pragma once
#include "engine/core/Component.h"

namespace hb {

/// The part of a fighter that holds its weapon, as the fighter sees it: a dying player lets
/// go of the weapon so that it fires and is thrown no more. The weapons' pickers do the
/// holding; the fighters know them only by this.
class WeaponHolder : public Component {
  HB_COMPONENT(WeaponHolder)
 public:
  /// Forgets the held weapon (the weapon itself stays where it is).
  virtual void letGoWeapon() = 0;
};

}  // namespace hb
