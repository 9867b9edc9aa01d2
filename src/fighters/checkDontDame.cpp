/*
 * Sorts each touch by the two objects' tags, and a touch that counts starts the delayed
 * switch-off.
 */
#include "fighters/checkDontDame.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "fighters/ContactTags.h"

namespace hb {

HB_REGISTER(checkDontDame)

void checkDontDame::describe(Describe<checkDontDame>& d) {
  d.routine("disableCollider", &checkDontDame::disableCollider);
}

void checkDontDame::onTriggerBegin(Collider& other) {
  if (tags::skillIgnores(object().tag, other.object().tag)) {
    Log::info("yes");
    return;
  }
  startRoutine(disableCollider());
}

Routine checkDontDame::disableCollider() {
  // Further touches during the wait start routines of their own; each just disables the same
  // collider again.
  co_await seconds(0.1f);
  if (Collider* own = getComponent<Collider>()) own->setEnabled(false);
}

}  // namespace hb
