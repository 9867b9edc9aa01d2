/*
 * Flips a flag and sets the group active to match; the group should start hidden, because the flag
 * starts out false.
 */
#include "matches/ControllerBtnDebug.h"

#include "engine/core/Object.h"

namespace hb {

HB_REGISTER(ControllerBtnDebug)

void ControllerBtnDebug::describe(Describe<ControllerBtnDebug>& d) {
  d.field("AllBtn", &ControllerBtnDebug::AllBtn).field("activel", &ControllerBtnDebug::activel);
  d.method("acti", &ControllerBtnDebug::acti);
}

void ControllerBtnDebug::acti() {
  if (AllBtn) AllBtn->setActive(!activel);
  activel = !activel;
}

}  // namespace hb
