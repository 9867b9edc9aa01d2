/*
 * Polls the window focus each frame and acts once per loss, on the change from focused to
 * unfocused.
 */
#include "frontend/PauseOnFocusLoss.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/data/Prefs.h"
#include "engine/input/InputSystem.h"
#include "frontend/SettingMenuUI.h"
#include "progression/LoadData.h"

namespace hb {

HB_REGISTER(PauseOnFocusLoss)

void PauseOnFocusLoss::describe(Describe<PauseOnFocusLoss>& d) {
  d.field("menu", &PauseOnFocusLoss::menu).field("saves", &PauseOnFocusLoss::saves);
}

void PauseOnFocusLoss::onUpdate() {
  InputSystem* in = InputSystem::of(scene());
  bool lost = in && in->focusLost();
  // Without the comparison with `lost_`, the saves would be written on every frame spent out of
  // focus. The menu and the saves may be unset; the preferences are flushed either way.
  if (lost && !lost_) {
    if (menu && menu->battleShown() && !SettingMenuUI::GameIsPaused) menu->Pause();
    if (saves) saves->saveAll();
    scene().service<Prefs>().flush();
  }
  lost_ = lost;
}

}  // namespace hb
