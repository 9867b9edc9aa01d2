#pragma once
#include "engine/core/Math.h"

namespace hb {

class RectTransform;

/// What the UI renderer needs to draw an on-screen stick: a round base on the element's
/// rectangle and a knob. The stick itself lives with the input (it reads fingers, keys and
/// controllers), which sits above the renderer, so the renderer knows sticks only by this.
class RoundStick {
 public:
  virtual ~RoundStick() = default;
  virtual Color stickBaseColor() const = 0;
  virtual Color stickHandleColor() const = 0;
  /// The knob's own element; without one the knob is drawn at the stick's direction.
  virtual RectTransform* stickHandle() const = 0;
  /// The stick's axes, inside the unit circle, +y up.
  virtual Vec2 stickDirection() const = 0;
  /// How far the knob travels, as a fraction of the base radius.
  virtual float stickRange() const = 0;
};

}  // namespace hb
