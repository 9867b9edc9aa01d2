#pragma once
#include "engine/core/Component.h"

namespace hb {

/// A weapon in a fighter's hand. Here only the damage numbers its armers write and the inert
/// switch of a dead holder; striking, skills, throwing and the per-frame publishing come with
/// the weapons.
class WeaponController : public Component {
  HB_COMPONENT(WeaponController)
 public:
  /// Contact damage.
  float DamageWeapon = 0;
  /// Skill damage.
  float DamageSkill = 0;
  /// Set by the holder's death: the weapon becomes inert scenery.
  bool enableWeapon = false;
};

}  // namespace hb
