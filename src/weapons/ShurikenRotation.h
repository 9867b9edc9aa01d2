#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

/// A spinning picture that rides on another object and goes when that object goes.
class ShurikenRotation : public Component {
  HB_COMPONENT(ShurikenRotation)
 public:
  Ref<Object> follow;
  float speed = 0;

  void onUpdate() override;
};

}  // namespace hb
