/*
 * Registers the contact recorder as a component, with no fields described.
 */
#include "physics_fixture.h"

namespace physics_test {
HB_REGISTER(ContactLog)
void ContactLog::describe(hb::Describe<ContactLog>&) {}
}  // namespace physics_test
