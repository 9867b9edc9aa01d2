#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "matches/test.h"
#include "progression/SaveFileOwner.h"
#include "progression/SaveSystem.h"

namespace hb {

class Object;
class Image;
class WeaponStoreUI;
class Phase;

/// The star keeper: the stars of every level of every tier in one list, kept in "/Star.dat"
/// in list order, the count of cleared levels that unlocks level weapons in the store, and the
/// one tier page of the level grid that is shown, with its page dots.
class StarController : public SaveFileOwner, public SaveSystem::StarOwner {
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
  void loadOwnFile() override { LoadStar(); }
  void saveOwnFile() override { SaveStar(); }
  saves::StarData starRecord() const override;
  /// Copies every button's IsStar into its entry.
  void check();
  /// Stores the number of cleared levels as "level" when it changed, and lets the store unlock.
  void testAllMapClear();

  /// Show one tier page (and its dot at full opacity), hiding the other four.
  void OnBeginner();
  void Intermediate();
  void Advance();
  void Expert();
  void Master_();
  /// The tier page shown now: 0 Beginner .. 4 Master, or -1.
  int shownTier() const;
  /// The page of `tier` (0..4), or null.
  Object* page(int tier) const;
  /// Shows page `tier` (0..4).
  void showTier(int tier);
  /// 1-based number of `button` in the list, or 0.
  int levelNumber(const ::hb::Phase* button) const;

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
};

}  // namespace hb
