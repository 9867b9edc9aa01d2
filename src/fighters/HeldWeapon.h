#pragma once
#include "engine/core/Component.h"

namespace hb {

/// A weapon as the fighters holding it see it: the AI fires its skill and throws it, and a
/// dying enemy leaves it behind as scenery. The weapons' own controller does all of it; the
/// fighters know it only by this.
class HeldWeapon : public Component {
  HB_COMPONENT(HeldWeapon)
 public:
  /// Fires the skill if it is ready.
  virtual void Skill() = 0;
  /// Throws the weapon.
  virtual void Throw() = 0;
  /// The holder died: the weapon becomes inert scenery.
  virtual void makeInert() = 0;
};

}  // namespace hb
