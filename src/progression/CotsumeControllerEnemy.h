#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Object;
class Cotsume;
class ControllerSystemSkins;

/// On enemy fighters: before the first frame picks the costume to wear (`id` above 0: the
/// costume with that id, the one already set when none has it; otherwise one drawn evenly
/// from those the player owns, or the list's 53rd when the player owns none), gives the enemy
/// the health its match set (the costume's own health is the player's, not the enemy's) and
/// dresses the eleven body parts.
class CotsumeControllerEnemy : public Component {
  HB_COMPONENT(CotsumeControllerEnemy)
 public:
  Cotsume* cotsume = nullptr;
  Ref<ControllerSystemSkins> ControllerSkins;
  /// The enemy's health, set by the match that creates it.
  float HP = 0;
  /// Costume id to wear; 0 or less: a random one among those the player owns.
  int id = 0;
  int HPCotsume = 0;
  Ref<Object> Head, Chest, Hip, UpperArm_R, LowerArm_R, UpperArm_L, LowerArm_L, UpperLeg_R,
      lowerLeg_R, UpperLeg_L, lowerLeg_L;

  void onStart() override;
};

}  // namespace hb
