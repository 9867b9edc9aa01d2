/*
 * Registers the component type with an empty description, adding no fields.
 */
#include "progression/SaveFileOwner.h"

namespace hb {

HB_REGISTER(SaveFileOwner)

void SaveFileOwner::describe(Describe<SaveFileOwner>& d) {}

}  // namespace hb
