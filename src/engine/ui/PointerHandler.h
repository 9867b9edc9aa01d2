#pragma once
#include "engine/core/Math.h"

namespace hb {

class Canvas;

/// One pointer (a finger or the mouse) as a UI widget sees it.
struct PointerEvent {
  /// Stable while the pointer is down: the mouse is 0, fingers count from 1.
  int pointerId = 0;
  /// Window pixels, y down.
  Vec2 screen;
  /// Canvas units of the widget's canvas, y up.
  Vec2 position;
  Canvas* canvas = nullptr;
};

/// A widget that reacts to pointers (buttons, sliders, toggles, scroll views, joysticks).
/// A press that lands on it (or on a graphic under it) captures the pointer until release.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  /// Whether the widget takes this press now (false lets the press stop here unused).
  virtual bool onPointerDown(const PointerEvent& e) = 0;
  virtual void onPointerDrag(const PointerEvent& e) {}
  /// `inside`: the pointer is released over the widget's own rectangle.
  virtual void onPointerUp(const PointerEvent& e, bool inside) {}
  /// The capture ended without a release (the widget was hidden or destroyed).
  virtual void onPointerCancel() {}
  /// Whether the widget is hit by its rectangle alone, without a graphic (joysticks).
  virtual bool hitByRect() const { return false; }
};

}  // namespace hb
