/*
 * Extends the shared hinge keeper's start with a lookup of the drag controller.
 */
#include "fighters/HingeControl.h"

#include "engine/core/Scene.h"
#include "fighters/Pull.h"

namespace hb {

HB_REGISTER(HingeControl)

void HingeControl::describe(Describe<HingeControl>& d) {
  d.base<HingeLimitKeeper>().field("pull", &HingeControl::pull);
}

void HingeControl::onStart() {
  // The base start finds the hinge that controlH writes to.
  HingeLimitKeeper::onStart();
  if (!pull) pull = scene().findObjectOfType<Pull>();
}

}  // namespace hb
