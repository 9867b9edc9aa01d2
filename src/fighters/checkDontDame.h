#pragma once
#include "engine/core/Component.h"

namespace hb {

/// On a skill object: its first touch of anything outside its own side switches its own
/// collider off 0.1 s later, so the skill deals its damage once. Touches of its own side
/// ("skillP" with "skillP", "player", "weapon"; "skillE" with "skillE", "enemy",
/// "weaponEnemy") change nothing.
class checkDontDame : public Component {
  HB_COMPONENT(checkDontDame)
 public:
  void onTriggerBegin(Collider& other) override;

  Routine disableCollider();
};

}  // namespace hb
