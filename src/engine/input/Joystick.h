#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RoundStick.h"

namespace hb {

class RectTransform;

/// The on-screen stick: a round base (this element's rectangle) and a `handle` element that
/// follows the finger. A press inside the base captures that one pointer until it is released;
/// the axes are the offset from the centre over the base radius, inside the unit circle, and
/// go back to 0 on release. Several joysticks capture different fingers at once.
///
/// With no pointer on it, `player` 1 reads W A S D and player 2 the arrow keys; failing keys,
/// the left stick (or the d-pad) of that player's game controller.
class Joystick : public Component, public PointerHandler, public RoundStick {
  HB_COMPONENT(Joystick)
 public:
  /// 0 = touch only; 1 or 2 = also the keys and the controller of that player.
  int player = 0;
  Ref<RectTransform> handle;
  /// How far the handle travels, as a fraction of the base radius.
  float handleRange = 1;
  /// Offsets below this fraction of the radius read as 0.
  float deadZone = 0;
  /// Controller stick values below this read as 0.
  float padDeadZone = 0.25f;
  Color baseColor{1, 1, 1, 0.25f};
  Color handleColor{1, 1, 1, 0.6f};

  /// Axes in [-1, 1]; +x right, +y up.
  float Horizontal() const { return direction().x; }
  float Vertical() const { return direction().y; }
  Vec2 direction() const;
  /// Whether a pointer holds the stick now.
  bool held() const { return pointerId_ >= 0; }
  int pointerId() const { return pointerId_; }

  void onLateUpdate() override;
  void onDisable() override { release(); }

  bool onPointerDown(const PointerEvent& e) override;
  void onPointerDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e, bool inside) override { release(); }
  void onPointerCancel() override { release(); }
  bool hitByRect() const override { return true; }

  Color stickBaseColor() const override { return baseColor; }
  Color stickHandleColor() const override { return handleColor; }
  RectTransform* stickHandle() const override { return handle.get(); }
  Vec2 stickDirection() const override { return direction(); }
  float stickRange() const override { return handleRange; }

 private:
  void track(Vec2 canvasPos);
  void release();
  Vec2 deviceDirection() const;
  Vec2 touch_;
  int pointerId_ = -1;
};

}  // namespace hb
