#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "progression/test.h"

namespace hb {

class Object;
class Image;
class WeaponStoreUI;

/// The star keeper: the stars of every level of every tier in one list, kept in "/Star.dat"
/// in list order, and the count of cleared levels that unlocks level weapons in the store.
class StarController : public Component {
  HB_COMPONENT(StarController)
 public:
  /// One entry per level of all tiers; this order is the order of the star file.
  std::vector<::hb::test> Phase;
  /// The five tier pages.
  Ref<Object> Beginner, Inter, Advan, Exper, Master;
  /// Page dots of the five tiers.
  Ref<Image> dot1, dot2, dot3, dot4, dot5;
  /// Cleared levels last recorded; 0 at every start.
  int sumMapClear = 0;
  /// Told when the count of cleared levels changes.
  Ref<WeaponStoreUI> AllWeapon;

  /// Applies the star file to the level buttons (nothing when there is no file).
  void LoadStar();
  /// Writes the star file from the entries' Star values.
  void SaveStar();
  /// Copies every button's IsStar into its entry.
  void check();
  /// Stores the number of cleared levels as "level" when it changed, and lets the store unlock.
  void testAllMapClear();

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
};

}  // namespace hb
