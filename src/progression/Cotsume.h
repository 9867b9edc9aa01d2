#pragma once
#include <array>
#include <string>

#include "engine/core/Asset.h"

namespace hb {

class Object;

/// One costume: the pictures of the eleven body parts and the wearer's health.
class Cotsume : public Asset {
  HB_ASSET(Cotsume)
 public:
  /// Unique among costumes; matches save entries and store slots.
  int id = 0;
  /// The player's health while wearing it; raised by upgrades (saved).
  int HP = 0;
  /// Upper bound of HP for upgrades.
  int maxHPCotsume = 0;
  /// Price, coins.
  int cost = 0;
  /// Below 50 bought with coins; above 50 only from gifts.
  int levelUnlock = 0;
  /// Weight in the lucky-spin costume draw.
  float rateLuckySpin = 0;
  std::string nameCotsume;
  /// Owned (saved).
  bool checkBuy = false;
  /// Worn; at most one costume (saved).
  bool checkUse = false;
  /// Sprite names: store slot icon and information-panel picture.
  std::string icon;
  std::string picture;
  /// Sprite names of the body-part pictures.
  std::string Head, Chest, Hip, UpperArm_R, LowerArm_R, UpperArm_L, LowerArm_L, UpperLeg_R,
      LowerLeg_R, UpperLeg_L, LowerLeg_L;

  /// The eleven body parts of a fighter, in the order of the costume's part sprites above
  /// (from Head to LowerLeg_L); an empty entry is skipped.
  using Parts = std::array<Object*, 11>;
  /// Gives each part's sprite renderer this costume's picture for that part, drawn in the
  /// picture's own colours.
  void dress(const Parts& parts) const;
};

}  // namespace hb
