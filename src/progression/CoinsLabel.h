#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Coins;
class Text;

/// One more coin counter for a screen of its own (the costume store): shows the wallet's
/// amount every frame, count-ups included, like the wallet's own counters.
class CoinsLabel : public Component {
  HB_COMPONENT(CoinsLabel)
 public:
  Ref<Coins> coins;
  Ref<Text> label;

  void onUpdate() override;
};

}  // namespace hb
