/*
 * Counts timeDrop down each frame and calls CreateWeapon when it runs out, then starts the next
 * wait. CreateWeapon copies a random template to the drop point and makes the copy a falling
 * pickup, whatever tag, layer or body type the template had.
 */
#include "weapons/DropWeaponController.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "fighters/ContactTags.h"

namespace hb {

HB_REGISTER(DropWeaponController)

void DropWeaponController::describe(Describe<DropWeaponController>& d) {
  d.field("parent", &DropWeaponController::parent)
      .field("weapon", &DropWeaponController::weapon)
      .field("trans", &DropWeaponController::trans)
      .field("timeDrop", &DropWeaponController::timeDrop);
  d.method("CreateWeapon", &DropWeaponController::CreateWeapon);
}

void DropWeaponController::onUpdate() {
  timeDrop -= time().delta();
  if (timeDrop > 0) return;
  CreateWeapon();
  // The wait restarts even when CreateWeapon found nothing to drop, so an empty slot in the list
  // costs one whole turn.
  timeDrop = 10;
}

void DropWeaponController::CreateWeapon() {
  if (weapon.empty()) return;
  // The list must not be empty here. The size is passed as an end that is not drawn: with 3
  // weapons the index is 0, 1 or 2.
  const Ref<Object>& chosen = weapon[scene().random().range(0, static_cast<int>(weapon.size()))];
  if (!chosen) return;
  Object* point = trans ? trans.get() : &object();
  Object* w = scene().instantiate(
      *chosen, Placement::at(point->position(), point->rotation(), parent.get()));
  w->setActive(true);
  RigidBody* body = w->getComponent<RigidBody>();
  if (!body) body = w->addComponent<RigidBody>();
  body->setBodyType(RigidBody::BodyType::Dynamic);
  w->tag = tags::kUnweapon;
  w->layer = layers::kPickup;
}

}  // namespace hb
