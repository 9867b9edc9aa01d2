/*
 * Drives the delayed part of a health bar: a hit only sets a countdown, and the frame update
 * shrinks the segment once that has run out. The main bar's fill is read here but set elsewhere.
 */
#include "fighters/ControllerHPBar.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace hb {

HB_REGISTER(ControllerHPBar)

void ControllerHPBar::describe(Describe<ControllerHPBar>& d) {
  d.field("MainHp", &ControllerHPBar::MainHp)
      .field("CloneHp", &ControllerHPBar::CloneHp)
      .field("clone", &ControllerHPBar::clone)
      .field("activel", &ControllerHPBar::activel)
      .field("duration", &ControllerHPBar::duration)
      .field("damagedHealthShrinkTimer", &ControllerHPBar::damagedHealthShrinkTimer)
      .field("start", &ControllerHPBar::start);
  d.method("attack", &ControllerHPBar::attack);
}

void ControllerHPBar::onStart() {
  if (CloneHp) CloneHp->SetFillAmount(1);
  if (MainHp) clone = start = MainHp->fillAmount;
}

void ControllerHPBar::attack() {
  if (CloneHp && CloneHp->fillAmount == 0) CloneHp->SetFillAmount(1);
  damagedHealthShrinkTimer = DAMAGED_HEATH_SHRINK_TIMER_MAX;
}

void ControllerHPBar::onUpdate() {
  damagedHealthShrinkTimer -= time().delta();
  // With the bar at 0.7 and the segment at 1, shrinking starts one second after the last hit and
  // takes about 0.3 s.
  if (damagedHealthShrinkTimer < 0 && MainHp && CloneHp && MainHp->fillAmount < CloneHp->fillAmount)
    CloneHp->SetFillAmount(CloneHp->fillAmount - time().delta());
}

}  // namespace hb
