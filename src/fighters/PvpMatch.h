#pragma once
#include "engine/core/Ref.h"
#include "frontend/PvpPlay.h"

namespace hb {

class Object;

/// A two-player match, as the two fighters and their weapons see it: its root is where the
/// fighters report deaths and hits and where thrown weapons land, and a weapon pickup hides
/// the markers of the weapon dropped last. The match's two-player controller is one; the
/// fighters know it only by this.
class PvpMatch : public PvpPlay {
  HB_COMPONENT(PvpMatch)
 public:
  /// The two markers of the weapon dropped last; a weapon pickup hides them.
  Ref<Object> VFX1;
  Ref<Object> VFX2;

 protected:
  PvpMatch() = default;
};

}  // namespace hb
