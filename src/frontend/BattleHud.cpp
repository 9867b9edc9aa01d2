#include "frontend/BattleHud.h"

namespace hb {

HB_REGISTER(BattleHud)

// The HUD describes its own fields, in its own order.
void BattleHud::describe(Describe<BattleHud>& d) {}

}  // namespace hb
