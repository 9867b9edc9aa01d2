/*
 * Registers the level entry and exposes its button and star count.
 */
#include "matches/test.h"

#include "engine/core/Object.h"
#include "matches/Phase.h"

namespace hb {

HB_REGISTER(test)

void test::describe(Describe<test>& d) {
  d.field("phase", &test::phase).field("Star", &test::Star);
}

}  // namespace hb
