/*
 * Passes the same fixed physics step to each muscle, in list order.
 */
#include "fighters/Stand.h"

#include "engine/core/Time.h"

namespace hb {

HB_REGISTER(Stand)

void Stand::describe(Describe<Stand>& d) {
  d.field("Muscles", &Stand::Muscles);
}

void Stand::onPhysicsStep() {
  float step = time().fixedDelta();
  for (auto& m : Muscles) m.activeMuscle(step);
}

}  // namespace hb
