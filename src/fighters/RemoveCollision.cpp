/*
 * Lists the tree's colliders once, at start, so a collider added later is not covered. Without a
 * physics world nothing happens.
 */
#include "fighters/RemoveCollision.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace hb {

HB_REGISTER(RemoveCollision)

void RemoveCollision::describe(Describe<RemoveCollision>&) {}

void RemoveCollision::onStart() {
  PhysicsWorld* world = PhysicsWorld::of(scene());
  if (!world) return;
  auto colliders = object().getComponentsInChildren<Collider>(true);
  // The double loop passes each pair in both orders, and each collider with itself.
  for (Collider* a : colliders)
    for (Collider* b : colliders) world->ignoreCollision(*a, *b);
}

}  // namespace hb
