#pragma once
#include "engine/core/Component.h"

namespace hb {

/// Removes what it sits on (an explosion, a burst of sparks) `timeToDestroy` seconds after its
/// first frame, counted down frame by frame.
class destroyer : public Component {
  HB_COMPONENT(destroyer)
 public:
  float timeToDestroy = 0;

  void onUpdate() override;
};

}  // namespace hb
