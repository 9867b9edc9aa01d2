/*
 * Works out a graphic's final opacity from its own colour and the groups around it.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace hb {

HB_REGISTER(Graphic)

void Graphic::describe(Describe<Graphic>& d) {
  d.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

float Graphic::effectiveAlpha() const {
  float a = color.a;
  for (const Object* o = &object(); o; o = o->parent())
    if (auto* g = o->getComponent<CanvasGroup>(); g && g->enabled()) {
      // Clamping comes before the product: colour alpha 0.8 under groups of 0.5 and 1.5 gives 0.4.
      a *= clampf(g->alpha, 0, 1);
      if (g->ignoreParentGroups) break;
    }
  return a;
}

}  // namespace hb
