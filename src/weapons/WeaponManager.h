#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace hb {

class Weapon;

/// The weapon catalogue: every weapon item asset. A look-up by id walks it from first to last
/// and the last match wins.
class WeaponManager : public Component {
  HB_COMPONENT(WeaponManager)
 public:
  std::vector<Weapon*> weaponItem;
};

}  // namespace hb
