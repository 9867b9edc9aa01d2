#include "fighters/FindController.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "fighters/Pull.h"

namespace hb {

HB_REGISTER(FindController)

void FindController::describe(Describe<FindController>& d) {
  d.field("pull", &FindController::pull).field("P2", &FindController::P2);
}

void FindController::onUpdate() {
  // A template cannot name the scene's controller, and a level restart makes a new one.
  if (!pull) pull = scene().findObjectOfType<Pull>();
  if (!pull) return;
  RigidBody* body = getComponent<RigidBody>();
  if (P2)
    pull->rigiP2 = body;
  else
    pull->rigi = body;
}

}  // namespace hb
