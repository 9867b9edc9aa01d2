/*
 * Activates the front entry at start; an empty list or unset first entry is skipped.
 */
#include "fighters/hideFirst.h"

#include "engine/core/Object.h"

namespace hb {

HB_REGISTER(hideFirst)

void hideFirst::describe(Describe<hideFirst>& d) {
  d.field("mode", &hideFirst::mode);
}

void hideFirst::onStart() {
  if (!mode.empty() && mode.front()) mode.front()->setActive(true);
}

}  // namespace hb
