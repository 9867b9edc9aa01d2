#pragma once
#include "engine/core/Component.h"

namespace hb {

/// Fades and gates a whole UI subtree: `alpha` multiplies every graphic under it;
/// `interactable` false keeps the widgets under it from acting on presses (they still block);
/// `blocksRaycasts` false lets presses pass through the subtree to whatever lies below.
class CanvasGroup : public Component {
  HB_COMPONENT(CanvasGroup)
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  /// Stops the fading and gating of the groups above this one.
  bool ignoreParentGroups = false;

  /// Whether widgets on `o` may act, given every enabled group at or above it.
  static bool allowsInteraction(const Object& o);
  /// Whether presses may stop at `o`.
  static bool allowsRaycasts(const Object& o);
};

}  // namespace hb
