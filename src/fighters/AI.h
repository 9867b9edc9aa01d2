#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

/// Steers a computer enemy. Here only the values the spawners and revivals write; chasing,
/// escaping and firing come with the enemy AI.
class AI : public Component {
  HB_COMPONENT(AI)
 public:
  /// What the enemy chases: the player fighter.
  Ref<Object> target;
  /// Movement strength; a spawned enemy gets a whole number in [40, 65).
  float force = 10;
  /// Near/far threshold of the chase speed, world units.
  float DistanceActiveAi = 5;
  /// Seconds until the next skill firing; a spawned enemy gets 5.
  float timeSkill = 2;
  /// Opening time during which the enemy backs away, seconds.
  float timeToMoveTarget = 1;

  /// Called once when the enemy dies: a 30-in-100 chance to throw the held weapon away. Until
  /// the AI holds weapons the throw only logs "don't have weapon".
  void DropWeapon();
};

}  // namespace hb
