/*
 * Registers the weapon type and ties each of its data members to a name; the weapon has no
 * behaviour of its own here. The store code reads these members and changes damage, skillDamage,
 * checkBuy and checkUse on the shared object.
 */
#include "progression/Weapon.h"

namespace hb {

HB_REGISTER(Weapon)

void Weapon::describe(Describe<Weapon>& d) {
  // The spriteName mark goes on the two members that hold sprite names. The prefab members are
  // names as well, but of templates, so they are listed as ordinary text.
  d.field("id", &Weapon::id)
      .field("nameWeapon", &Weapon::nameWeapon)
      .field("equipSlots", &Weapon::equipSlots)
      .field("damage", &Weapon::damage)
      .field("maxdamage", &Weapon::maxdamage)
      .field("skillDamage", &Weapon::skillDamage)
      .field("maxskillDamage", &Weapon::maxskillDamage)
      .field("description", &Weapon::description)
      .field("timesToCD", &Weapon::timesToCD)
      .field("countDownTime", &Weapon::countDownTime)
      .field("forceKnockback", &Weapon::forceKnockback)
      .field("Sprite", &Weapon::Sprite, spriteName)
      .field("SpriteStore", &Weapon::SpriteStore, spriteName)
      .field("cost", &Weapon::cost)
      .field("levelUnlock", &Weapon::levelUnlock)
      .field("checkVideoUnlock", &Weapon::checkVideoUnlock)
      .field("videoUnlock", &Weapon::videoUnlock)
      .field("RateLucky", &Weapon::RateLucky)
      .field("checkBuy", &Weapon::checkBuy)
      .field("checkUse", &Weapon::checkUse)
      .field("position", &Weapon::position)
      .field("rotation", &Weapon::rotation)
      .field("Scale", &Weapon::Scale)
      .field("weaponPrefab", &Weapon::weaponPrefab)
      .field("checkTwoHands", &Weapon::checkTwoHands)
      .field("position2", &Weapon::position2)
      .field("rotation2", &Weapon::rotation2)
      .field("Scale2", &Weapon::Scale2)
      .field("weaponPrefabClone", &Weapon::weaponPrefabClone)
      .field("skillFamily", &Weapon::skillFamily);
}

}  // namespace hb
