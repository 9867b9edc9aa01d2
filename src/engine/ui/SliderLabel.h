#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Slider;
class Text;

/// Writes a slider's value and maximum into a text each frame, as whole numbers: "275 / 300".
class SliderLabel : public Component {
  HB_COMPONENT(SliderLabel)
 public:
  Ref<Slider> slider;
  Ref<Text> text;

  void onLateUpdate() override;
};

}  // namespace hb
