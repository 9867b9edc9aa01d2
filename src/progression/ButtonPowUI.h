#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Image;
class Object;
class PowerUI;
class Text;

/// One slot of the power store: pressing it selects its power on the store's panel.
class ButtonPowUI : public Component {
  HB_COMPONENT(ButtonPowUI)
 public:
  std::string idPow;
  Ref<Text> namePowOnButton;
  /// The power's icon.
  Ref<Image> image;
  /// Not used.
  Ref<Object> border;
  /// The store; found among the parents before the first frame when not set.
  Ref<PowerUI> powerUI;
  /// Shown while this slot is selected.
  Ref<Object> SelectBorder;

  /// The slot's press: selects its power.
  void setIdtoSkinUI();

  void onStart() override;
};

}  // namespace hb
