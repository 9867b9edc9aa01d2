#pragma once
#include "engine/core/Component.h"

namespace hb {

/// On a skill effect: when it touches a weapon of its own side it rides along with it
/// ("skillP" under a "weapon", "skillE" under a "weaponEnemy"), keeping its world position.
class GetParent : public Component {
  HB_COMPONENT(GetParent)
 public:
  void onTriggerBegin(Collider& other) override;
};

}  // namespace hb
