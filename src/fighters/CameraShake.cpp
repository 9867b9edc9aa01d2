/*
 * Registers the shake component type; it has no fields to describe.
 */
#include "fighters/CameraShake.h"

namespace hb {

HB_REGISTER(CameraShake)

void CameraShake::describe(Describe<CameraShake>& d) {}

}  // namespace hb
