#include "fighters/WeaponHolder.h"

namespace hb {

HB_REGISTER(WeaponHolder)

// The pickers describe their own fields.
void WeaponHolder::describe(Describe<WeaponHolder>& d) {}

}  // namespace hb
