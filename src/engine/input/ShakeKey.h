#pragma once
#include <string>

#include "engine/core/Component.h"

namespace hb {

class CameraNoise;

/// Shakes the follow camera for `duration` seconds when `key` is pressed (or on Shake()).
class ShakeKey : public Component {
  HB_COMPONENT(ShakeKey)
 public:
  std::string key = "Space";
  Ref<CameraNoise> noise;
  float duration = 0.4f;
  float amplitudeGain = 1.5f;
  float frequencyGain = 3;

  void Shake() { left_ = duration; }
  void onUpdate() override;

 private:
  float left_ = 0;
};

}  // namespace hb
