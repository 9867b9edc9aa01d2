#include "fighters/HeldWeapon.h"

namespace hb {

HB_REGISTER(HeldWeapon)

// The weapon that holds this describes its own fields.
void HeldWeapon::describe(Describe<HeldWeapon>& d) {}

}  // namespace hb
