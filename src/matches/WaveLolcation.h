#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Object;

/// Marks a spawn point of a level for designers: the object where the player stands. It has no
/// behaviour of its own; the level match places the player under its `played` point.
class WaveLolcation : public Component {
  HB_COMPONENT(WaveLolcation)
 public:
  Ref<Object> played;
};

}  // namespace hb
