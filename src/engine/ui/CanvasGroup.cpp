/*
 * Answers whether an object may act on or stop presses by walking from it up through its parents
 * and reading the enabled groups on the way.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Object.h"

namespace hb {

HB_REGISTER(CanvasGroup)

void CanvasGroup::describe(Describe<CanvasGroup>& d) {
  d.field("alpha", &CanvasGroup::alpha)
      .field("interactable", &CanvasGroup::interactable)
      .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

bool CanvasGroup::allowsInteraction(const Object& o) {
  for (const Object* p = &o; p; p = p->parent())
    if (auto* g = p->getComponent<CanvasGroup>(); g && g->enabled()) {
      if (!g->interactable) return false;
      // Tested after the group's own flag, so a group that ignores its parents still applies its
      // own setting.
      if (g->ignoreParentGroups) break;
    }
  return true;
}

bool CanvasGroup::allowsRaycasts(const Object& o) {
  for (const Object* p = &o; p; p = p->parent())
    if (auto* g = p->getComponent<CanvasGroup>(); g && g->enabled()) {
      if (!g->blocksRaycasts) return false;
      if (g->ignoreParentGroups) break;
    }
  return true;
}

}  // namespace hb
