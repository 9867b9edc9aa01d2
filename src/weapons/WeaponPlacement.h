#pragma once
#include <string>

namespace hb {

class Scene;
class Object;
class Weapon;
class WeaponController;

/// The body parts a fighter holds weapons on (slots 0, 1, 2 and the second hand).
struct WeaponSlots {
  Object* head = nullptr;
  Object* hand = nullptr;
  Object* handRight = nullptr;
  Object* leg = nullptr;
};

/// Which side's contact tag and layer a placed weapon gets: "weapon" and 8 for the player,
/// "weaponEnemy" and 10 for enemies and player 2.
enum class WeaponSide { Player, Enemy };

/// Places the record's weapon on a fighter, as every armer does: the weapon template at the
/// record's position, attached by `equipSlots` (0 head, 1 hand, 2 leg, anything else left
/// unattached) with the record's local placement; for a two-handed record a second copy under
/// the right hand, linked as the weapon's `rightHands`. Both get the side's tag and layer.
/// Returns the weapon object, or null (logged) when the record names no template the scene has.
Object* placeWeapon(Scene& scene, const Weapon& record, const WeaponSlots& slots, WeaponSide side);

/// Every collider on `o` and below it becomes a trigger.
void makeTriggers(Object& o);

}  // namespace hb
