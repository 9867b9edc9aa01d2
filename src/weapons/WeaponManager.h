#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Weapon;
class PickWeapon;

/// The weapon catalogue: every weapon item asset, in designer order. A look-up by id walks it
/// from first to last and the last match wins.
class WeaponManager : public Component {
  HB_COMPONENT(WeaponManager)
 public:
  /// The player's picker: target of the selection operations below.
  Ref<PickWeapon> weapon;
  std::vector<Weapon*> weaponItem;
  /// Set in the template; not used by any operation.
  std::string id;
  /// Clamped before the first frame to at most the catalogue's length.
  int level = 0;
  /// Pool of the random selection; never cleared, so repeated test1() calls add duplicates.
  std::vector<Weapon*> testWeapon;

  /// The catalogue's record with this id (the last one when several share it), or nullptr.
  Weapon* find(const std::string& id) const;

  /// The picker's record becomes the last equipped item.
  void activeWeapon();
  /// The picker's record becomes the last item whose id is the picker's idItem.
  void test();
  /// Adds every owned and equipped item to testWeapon, then draws the picker's record from it.
  void test1();

  void onStart() override;
};

}  // namespace hb
