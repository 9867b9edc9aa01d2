#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace hb {

class Canvas;

/// Placement of a UI element inside its parent's rectangle. Anchors are fractions of the parent
/// (0,0 bottom-left, 1,1 top-right); equal min and max anchors pin a point, different ones
/// stretch. The object's own local scale (x, y) scales the element and its children about the
/// pivot. All lengths are canvas reference units.
class RectTransform : public Component {
  HB_COMPONENT(RectTransform)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  /// The point of the element, as a fraction of its size, that `anchoredPosition` places.
  Vec2 pivot{0.5f, 0.5f};
  /// Offset of the pivot from the anchor reference point, reference units.
  Vec2 anchoredPosition;
  /// Size added to the anchors' span, reference units (the plain size when anchors meet).
  Vec2 sizeDelta{100, 100};

  /// The nearest Canvas at or above this object, or nullptr.
  Canvas* canvas() const;
  /// The element's rectangle in canvas units (y up) for the canvas's current screen size.
  Rect rect() const;
  /// The same for a window of w x h pixels, in window pixels (y down).
  Rect screenRect(float w, float h) const;
  /// In window pixels for the canvas's current screen size.
  Rect screenRect() const;

  /// Layout of any object under a canvas (one without a RectTransform fills its parent).
  struct Layout {
    Rect rect;         // canvas units
    Vec2 scale{1, 1};  // accumulated scale applied to this element's children's offsets
    Canvas* canvas = nullptr;
  };
  static Layout layoutOf(const Object& o, Vec2 screen);
  static Layout layoutOf(const Object& o);
};

}  // namespace hb
