#include "fighters/HingeEnemyControl.h"

#include "engine/core/Object.h"
#include "engine/physics/HingeJoint.h"

namespace hb {

HB_REGISTER(HingeEnemyControl)

void HingeEnemyControl::describe(Describe<HingeEnemyControl>& d) {
  d.field("hinge", &HingeEnemyControl::hinge)
      .field("controllMin", &HingeEnemyControl::controllMin)
      .field("controllMax", &HingeEnemyControl::controllMax)
      .field("newhingeMin", &HingeEnemyControl::newhingeMin)
      .field("newhingeMax", &HingeEnemyControl::newhingeMax);
  d.method("controlH", &HingeEnemyControl::controlH);
}

void HingeEnemyControl::onStart() {
  hinge = getComponent<HingeJoint>();
  if (hinge) hinge->setUseLimits(true);
}

void HingeEnemyControl::onUpdate() {
  controlH();
}

void HingeEnemyControl::controlH() {
  if (!hinge) return;
  hinge->setUseLimits(true);
  hinge->setLimits(newhingeMin + controllMin, newhingeMax + controllMax);
}

}  // namespace hb
