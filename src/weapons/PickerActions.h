#pragma once

namespace hb {

class Collider;
class Scene;
class Text;
class WeaponController;

// What both players' weapon pickers do alike: the skill and throw buttons act on the held
// weapon, and the reach takes away the pickup it touched once a press has armed the fighter.

/// Fires the held weapon's skill; without a weapon, says so.
void fireHeldSkill(WeaponController* held);
/// Throws the held weapon and turns the label to "Pick" (even when the weapon refuses the throw:
/// it rests on the floor or a foe); without a weapon, says so.
void throwHeld(WeaponController* held, Text* label);
/// The loose weapon a reach contact belongs to (its collider may sit below the weapon's root).
WeaponController* looseWeaponOf(Collider& touched);
/// Removes the touched pickup: the loose weapon's whole object, or the touched object itself.
void removeTouchedPickup(Scene& scene, Collider& touched);

}  // namespace hb
