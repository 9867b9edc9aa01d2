#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

/// An arena's weapon drop point: every 10 seconds a random weapon from its list falls from the
/// drop point and turns into a pickup where it lands. It never runs dry and sets no limit on
/// the weapons lying in the arena.
class DropWeaponController : public Component {
  HB_COMPONENT(DropWeaponController)
 public:
  /// The arena object the dropped weapons are placed under.
  Ref<Object> parent;
  /// Weapon templates to choose from.
  std::vector<Ref<Object>> weapon;
  /// The drop point (position and rotation); the own object when empty.
  Ref<Object> trans;
  /// Seconds until the next drop; a template may set the first delay.
  float timeDrop = 10;

  /// Drops one weapon.
  void CreateWeapon();

  void onUpdate() override;
};

}  // namespace hb
