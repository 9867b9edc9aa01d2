#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Object;
class Button;
class Image;
class Text;
class SkinUI;

/// One slot of the costume store: the costume's icon and name on a background that tells
/// whether the costume is owned; pressing it previews the costume.
class ButtonSkinUI : public Component {
  HB_COMPONENT(ButtonSkinUI)
 public:
  int idCotsume = 0;
  Ref<Text> nameSkin;
  /// The icon.
  Ref<Image> imageSkin;
  /// The store; found among the parents when the store did not set it.
  Ref<SkinUI> skinUI;
  /// Shown while this slot is previewed.
  Ref<Object> SelectBorder;
  /// Shown while this slot's costume is worn.
  Ref<Object> ChoiceBorder;
  /// Not used.
  Ref<Button> meButton;
  /// The slot's own background.
  Ref<Image> thisImage;

  /// Slot press: preview this costume.
  void setIdtoSkinUI();

  void onStart() override;
  void onUpdate() override;
};

}  // namespace hb
