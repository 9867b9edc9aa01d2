/*
 * Builds a record's weapon from scene templates and fixes it to a fighter. The main object is
 * spawned first, since without it nothing else is made; a two-handed record then gets its second
 * copy, and last the main object is attached, made kinematic and given its side. Positions, angles
 * and scales come from the record and are local to the slot.
 */
#include "weapons/WeaponPlacement.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "fighters/ContactTags.h"
#include "progression/Weapon.h"
#include "weapons/CloneWeaponController.h"
#include "weapons/WeaponController.h"

namespace hb {

namespace {

// Marks only the object itself; its children keep their own tags and layers.
void giveSide(Object& o, WeaponSide side) {
  o.tag = side == WeaponSide::Player ? tags::kWeapon : tags::kWeaponEnemy;
  o.layer = side == WeaponSide::Player ? layers::kPlayerWeapon : layers::kEnemyWeapon;
}

Object* spawn(Scene& scene, const std::string& name, const Weapon& record, Vec3 at) {
  Object* t = scene.findTemplate(name);
  if (!t) {
    Log::error("weapon " + record.id + ": no template \"" + name + "\"");
    return nullptr;
  }
  // This spot, with z forced to 0, is temporary: place() overwrites it.
  Object* o = scene.instantiate(*t, Placement::at(at.xy(), 0));
  o->setActive(true);
  return o;
}

void place(Object& o, Object* parent, Vec3 position, Vec3 euler, Vec3 scale) {
  // The parent is set before the local values, which are relative to it. With a null parent they
  // act as world values.
  if (parent) o.setParent(parent, false);
  o.setLocalPosition(position);
  o.setLocalEuler(euler);
  o.setLocalScale(scale);
}

}  // namespace

void makeTriggers(Object& o) {
  for (Collider* c : o.getComponentsInChildren<Collider>(true)) c->isTrigger = true;
}

Object* placeWeapon(Scene& scene, const Weapon& record, const WeaponSlots& slots, WeaponSide side) {
  Object* main = spawn(scene, record.weaponPrefab, record, record.position);
  if (!main) return nullptr;

  if (record.checkTwoHands) {
    // If the second template is missing, the main weapon is still placed, with rightHands left
    // unset.
    if (Object* copy = spawn(scene, record.weaponPrefabClone, record, record.position)) {
      place(*copy, slots.handRight, record.position2, record.rotation2, record.Scale2);
      // The copy keeps no body of its own: its colliders join the hand's body and move with
      // it (a kinematic body of its own would stay behind when the hand moves).
      if (auto* rb = copy->getComponent<RigidBody>()) {
        rb->setBodyType(RigidBody::BodyType::Kinematic);
        scene.destroy(rb);
      }
      giveSide(*copy, side);
      auto* mark = copy->getComponent<CloneWeaponController>();
      // The mark is added when the template lacks one, so the main weapon can always be linked to
      // its copy.
      if (!mark) mark = copy->addComponent<CloneWeaponController>();
      if (auto* wc = main->getComponent<WeaponController>()) wc->rightHands = mark;
    }
  }

  Object* slot = nullptr;
  // A record with equipSlots 1 goes to slots.hand; if that pointer is null, the weapon stays
  // unattached as in the default case.
  switch (static_cast<int>(record.equipSlots)) {
    case 0:
      slot = slots.head;
      break;
    case 1:
      slot = slots.hand;
      break;
    case 2:
      slot = slots.leg;
      break;
    default:
      break;  // unattached: it stays where it was made
  }
  place(*main, slot, record.position, record.rotation, record.Scale);
  // A kinematic body ignores gravity and forces, so the weapon does not drop from its slot.
  if (auto* rb = main->getComponent<RigidBody>()) rb->setBodyType(RigidBody::BodyType::Kinematic);
  giveSide(*main, side);
  return main;
}

}  // namespace hb
