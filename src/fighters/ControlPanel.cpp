#include "fighters/ControlPanel.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "fighters/PlayerManager.h"

namespace hb {

HB_REGISTER(ControlPanel)

// The panel that carries the buttons describes them, in its own order.
void ControlPanel::describe(Describe<ControlPanel>& d) {}

}  // namespace hb
