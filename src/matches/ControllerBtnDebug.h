#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

/// A diagnostic aid on the battle screen: one toggle button shows and hides a group of
/// buttons. The first press shows the group.
class ControllerBtnDebug : public Component {
  HB_COMPONENT(ControllerBtnDebug)
 public:
  /// The group of buttons.
  Ref<Object> AllBtn;
  /// The group is shown.
  bool activel = false;

  /// Toggles the group.
  void acti();
};

}  // namespace hb
