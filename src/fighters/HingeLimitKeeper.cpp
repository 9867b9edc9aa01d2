/*
 * Looks up the hinge once, then rewrites its limits each frame from four fields, so a change to
 * any of them shows on the next update.
 */
#include "fighters/HingeLimitKeeper.h"

#include "engine/core/Object.h"
#include "engine/physics/HingeJoint.h"

namespace hb {

HB_REGISTER(HingeLimitKeeper)

void HingeLimitKeeper::describe(Describe<HingeLimitKeeper>& d) {
  d.field("hinge", &HingeLimitKeeper::hinge)
      .field("controllMin", &HingeLimitKeeper::controllMin)
      .field("controllMax", &HingeLimitKeeper::controllMax)
      .field("newhingeMin", &HingeLimitKeeper::newhingeMin)
      .field("newhingeMax", &HingeLimitKeeper::newhingeMax);
  d.method("controlH", &HingeLimitKeeper::controlH);
}

void HingeLimitKeeper::onStart() {
  // Replaces a hinge set in data; with no joint on the object, controlH returns early.
  hinge = getComponent<HingeJoint>();
  if (hinge) hinge->setUseLimits(true);
}

void HingeLimitKeeper::onUpdate() {
  // The same limits whether or not the joystick is deflected.
  controlH();
}

void HingeLimitKeeper::controlH() {
  if (!hinge) return;
  hinge->setUseLimits(true);
  // With newhingeMin -30 and controllMin 10 the lower limit is -20 degrees.
  hinge->setLimits(newhingeMin + controllMin, newhingeMax + controllMax);
}

}  // namespace hb
