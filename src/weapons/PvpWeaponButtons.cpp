#include "weapons/PvpWeaponButtons.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace hb {

HB_REGISTER(PvpWeaponButtons)

// The screen that carries the buttons names them in its own data.
void PvpWeaponButtons::describe(Describe<PvpWeaponButtons>& d) {}

}  // namespace hb
