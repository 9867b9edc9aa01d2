#include "fighters/EnemyArmer.h"

namespace hb {

HB_REGISTER(EnemyArmer)

// The armer describes its own fields.
void EnemyArmer::describe(Describe<EnemyArmer>& d) {}

}  // namespace hb
