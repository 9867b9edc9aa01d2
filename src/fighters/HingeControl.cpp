#include "fighters/HingeControl.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/HingeJoint.h"
#include "fighters/Pull.h"

namespace hb {

HB_REGISTER(HingeControl)

void HingeControl::describe(Describe<HingeControl>& d) {
  d.field("hinge", &HingeControl::hinge)
      .field("pull", &HingeControl::pull)
      .field("controllMin", &HingeControl::controllMin)
      .field("controllMax", &HingeControl::controllMax)
      .field("newhingeMin", &HingeControl::newhingeMin)
      .field("newhingeMax", &HingeControl::newhingeMax);
  d.method("controlH", &HingeControl::controlH);
}

void HingeControl::onStart() {
  hinge = getComponent<HingeJoint>();
  if (hinge) hinge->setUseLimits(true);
  if (!pull) pull = scene().findObjectOfType<Pull>();
}

void HingeControl::onUpdate() {
  // The same limits whether or not the joystick is deflected.
  controlH();
}

void HingeControl::controlH() {
  if (!hinge) return;
  hinge->setUseLimits(true);
  hinge->setLimits(newhingeMin + controllMin, newhingeMax + controllMax);
}

}  // namespace hb
