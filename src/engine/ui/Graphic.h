#pragma once
#include "engine/core/Component.h"

namespace hb {

/// Something the UI draws inside its RectTransform: an Image or a Text.
class Graphic : public Component {
  HB_COMPONENT(Graphic)
 public:
  Color color{1, 1, 1, 1};
  /// Whether pointer presses stop at this graphic (and reach the widget it belongs to).
  bool raycastTarget = true;

  /// Opacity after every CanvasGroup above (and on) this object.
  float effectiveAlpha() const;
};

}  // namespace hb
