/*
 * The button actions work on the weapon the caller passes and only log when there is none; removal
 * looks for a weapon above the touched collider before falling back to the touched object.
 */
#include "weapons/PickerActions.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "weapons/WeaponController.h"

namespace hb {

void fireHeldSkill(WeaponController* held) {
  if (held)
    held->Skill();
  else
    Log::info("don't have weapon");
}

void throwHeld(WeaponController* held, Text* label) {
  if (!held) {
    Log::info("don't have weapon");
    return;
  }
  if (label) label->text = "Pick";
  held->Throw();
}

WeaponController* looseWeaponOf(Collider& touched) {
  return touched.object().getComponentInParent<WeaponController>();
}

void removeTouchedPickup(Scene& scene, Collider& touched) {
  WeaponController* loose = looseWeaponOf(touched);
  // Destroying just the touched object could leave the weapon's root behind.
  scene.destroy(loose ? &loose->object() : &touched.object());
}

}  // namespace hb
