/*
 * Repoints a picker's record at a catalogue entry chosen by equipped flag, by id or by random
 * draw. These operations change only that pointer: no weapon object is made or moved here, so the
 * change shows when the picker next places its record.
 */
#include "weapons/WeaponManager.h"

#include "engine/core/Scene.h"
#include "progression/Weapon.h"
#include "weapons/PickWeapon.h"

namespace hb {

HB_REGISTER(WeaponManager)

void WeaponManager::describe(Describe<WeaponManager>& d) {
  d.field("weapon", &WeaponManager::weapon)
      .field("weaponItem", &WeaponManager::weaponItem)
      .field("id", &WeaponManager::id)
      .field("level", &WeaponManager::level)
      .field("testWeapon", &WeaponManager::testWeapon);
  d.method("activeWeapon", &WeaponManager::activeWeapon)
      .method("test", &WeaponManager::test)
      .method("test1", &WeaponManager::test1);
}

void WeaponManager::onStart() {
  int size = static_cast<int>(weaponItem.size());
  // Five items and level 9 give 5, an empty catalogue gives 0, and a negative level passes
  // unchanged.
  if (level > size) level = size;
}

Weapon* WeaponManager::find(const std::string& wanted) const {
  Weapon* found = nullptr;
  for (Weapon* w : weaponItem)
    if (w && w->id == wanted) found = w;
  return found;
}

void WeaponManager::activeWeapon() {
  if (!weapon) return;
  // With nothing equipped the picker keeps its current record.
  for (Weapon* w : weaponItem)
    if (w && w->checkUse) weapon->weapon = w;
}

void WeaponManager::test() {
  if (!weapon) return;
  if (Weapon* w = find(weapon->idItem)) weapon->weapon = w;
}

void WeaponManager::test1() {
  for (Weapon* w : weaponItem)
    if (w && w->checkBuy && w->checkUse) testWeapon.push_back(w);
  // The draw below needs at least one entry.
  if (testWeapon.empty()) return;
  Weapon* chosen = testWeapon[scene().random().range(0, static_cast<int>(testWeapon.size()))];
  if (weapon) weapon->weapon = chosen;
}

}  // namespace hb
