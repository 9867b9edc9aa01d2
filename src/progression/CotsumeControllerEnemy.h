#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Cotsume;
class ControllerSystemSkins;

/// On enemy fighters: picks the costume to wear and gives the enemy the health its match set.
/// Here the choice of costume and the health; dressing the body parts comes with the costumes.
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

  void onStart() override;
};

}  // namespace hb
