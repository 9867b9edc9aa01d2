#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Object;
class Cotsume;

/// On the player fighter's template: the costume the player wears in battle (set by the
/// costume store when costumes load, on equip and on unequip). Before the fighter's first
/// frame it dresses the eleven body parts and gives the fighter the costume's health: `HP`
/// and `maxHP` = the costume's HP, both health bars' maximum the same, and the heal power
/// `spellHP` = 30 % of it (whole points). On an enemy fighter the health is this `HP`.
class CotsumeController : public Component {
  HB_COMPONENT(CotsumeController)
 public:
  /// The costume to apply.
  Cotsume* cotsume = nullptr;
  /// Health given to an enemy wearer.
  float HP = 0;
  std::string id;
  /// Set to the costume's HP when applied.
  int HPCotsume = 0;
  Ref<Object> Head, Chest, Hip, UpperArm_R, LowerArm_R, UpperArm_L, LowerArm_L, UpperLeg_R,
      lowerLeg_R, UpperLeg_L, lowerLeg_L;

  void onStart() override;
};

}  // namespace hb
