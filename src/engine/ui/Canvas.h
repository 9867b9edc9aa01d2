#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace hb {

/// The root of a UI tree. Its children are laid out in a reference resolution (2160 x 1080 by
/// default) that is scaled to the window; with `matchWidthOrHeight` 1 the height always matches,
/// so a wider window shows more reference units across, never a squashed layout.
class Canvas : public Component {
  HB_COMPONENT(Canvas)
 public:
  /// Layout size the designers work in, reference units.
  Vec2 referenceResolution{2160, 1080};
  /// 0 = scale by width, 1 = scale by height, between: a geometric blend.
  float matchWidthOrHeight = 1;
  /// Higher orders draw on top and receive pointers first.
  int sortingOrder = 0;

  /// Window pixels per reference unit for a window of w x h pixels.
  float scaleFactor(float w, float h) const;
  /// The canvas in its own units for that window: (0, 0, w / scale, h / scale).
  Rect canvasRect(float w, float h) const;

  /// The window size the canvas currently lays out for, pixels (set by the presentation each
  /// frame; the reference resolution until then).
  Vec2 screenSize() const { return screen_; }
  void setScreenSize(Vec2 s) { screen_ = s; }

  /// Canvas units (y up) to window pixels (y down) and back, for the current screen size.
  Vec2 canvasToScreen(Vec2 p) const;
  Vec2 screenToCanvas(Vec2 px) const;
  Rect canvasToScreen(const Rect& r) const;

 private:
  Vec2 screen_{2160, 1080};
};

}  // namespace hb
