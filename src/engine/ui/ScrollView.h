#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace hb {

class RectTransform;

/// A viewport (its own rectangle, which clips drawing and presses) over a larger `content`
/// element that a drag moves. A press on a button inside that turns into a drag of more than
/// `dragThreshold` units is handed over to the scroll view.
class ScrollView : public Component, public PointerHandler {
  HB_COMPONENT(ScrollView)
 public:
  Ref<RectTransform> content;
  bool horizontal = false;
  bool vertical = true;
  /// Reference units a pointer must travel before a press on a child becomes a scroll.
  float dragThreshold = 20;
  /// Scroll offset from the content's rest position, reference units (x <= 0, y >= 0).
  Vec2 scrollOffset;

  /// The largest offsets the content allows (x is negative or 0, y positive or 0).
  Vec2 maxScroll() const;
  /// Sets the offset, clamped to the content, and moves the content there.
  void setScrollOffset(Vec2 o);

  void onStart() override;
  bool onPointerDown(const PointerEvent& e) override;
  void onPointerDrag(const PointerEvent& e) override;
  bool hitByRect() const override { return true; }

 private:
  void apply();
  Vec2 rest_;
  bool haveRest_ = false;
  Vec2 last_;
};

}  // namespace hb
