/*
 * Turns a captured pointer, or without one the keys and controller of a player, into a single
 * stick vector no longer than 1. Pointer events write `touch_` through track(), and direction()
 * returns it for as long as `pointerId_` is not negative. onLateUpdate() moves the handle by that
 * same vector, so the drawn stick agrees with what callers read.
 */
#include "engine/input/Joystick.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"

namespace hb {

HB_REGISTER(Joystick)

void Joystick::describe(Describe<Joystick>& d) {
  d.field("player", &Joystick::player)
      .field("handle", &Joystick::handle)
      .field("handleRange", &Joystick::handleRange)
      .field("deadZone", &Joystick::deadZone)
      .field("padDeadZone", &Joystick::padDeadZone)
      .field("baseColor", &Joystick::baseColor)
      .field("handleColor", &Joystick::handleColor);
}

namespace {
// Only longer vectors are scaled: {3, 4} has length 5 and becomes {0.6, 0.8}, while zero is never
// divided.
Vec2 insideUnitCircle(Vec2 v) {
  float l = v.length();
  return l > 1 ? v / l : v;
}
}  // namespace

Vec2 Joystick::direction() const {
  // A held stick wins even when it reads 0, so a finger resting in the dead zone still shuts out
  // the keys.
  if (pointerId_ >= 0) return touch_;
  if (!isActiveAndEnabled()) return {};
  return deviceDirection();
}

Vec2 Joystick::deviceDirection() const {
  if (player < 1) return {};
  const InputSystem* in = InputSystem::of(scene());
  if (!in) return {};
  Vec2 k;
  if (player == 1) {
    k = {(in->keyDown(Key::D) ? 1.f : 0.f) - (in->keyDown(Key::A) ? 1.f : 0.f),
         (in->keyDown(Key::W) ? 1.f : 0.f) - (in->keyDown(Key::S) ? 1.f : 0.f)};
  } else if (player == 2) {
    k = {(in->keyDown(Key::Right) ? 1.f : 0.f) - (in->keyDown(Key::Left) ? 1.f : 0.f),
         (in->keyDown(Key::Up) ? 1.f : 0.f) - (in->keyDown(Key::Down) ? 1.f : 0.f)};
  }
  // Opposite keys cancel to 0 and let the pad through; W with D gives about {0.71, 0.71}.
  if (k.x != 0 || k.y != 0) return k.normalized();
  // Pads report +y downward; the joystick reads +y up.
  Vec2 s{in->padAxis(player, PadAxis::LeftX), -in->padAxis(player, PadAxis::LeftY)};
  // The dead zone tests the length, not each axis: {0.2, 0.1} is about 0.22, below 0.25, so the
  // d-pad gets its turn.
  if (s.length() < padDeadZone) s = {};
  Vec2 dpad{(in->padDown(player, PadButton::DpadRight) ? 1.f : 0.f) -
                (in->padDown(player, PadButton::DpadLeft) ? 1.f : 0.f),
            (in->padDown(player, PadButton::DpadUp) ? 1.f : 0.f) -
                (in->padDown(player, PadButton::DpadDown) ? 1.f : 0.f)};
  if (s.x == 0 && s.y == 0) s = dpad.normalized();
  return insideUnitCircle(s);
}

void Joystick::track(Vec2 pos) {
  auto* rt = getComponent<RectTransform>();
  if (!rt) return;
  Rect r = rt->rect();
  // At least 1, so an empty rectangle cannot cause a division by zero.
  float radius = std::max(1.0f, std::min(r.w, r.h) * 0.5f);
  Vec2 v = insideUnitCircle((pos - r.center()) / radius);
  touch_ = v.length() < deadZone ? Vec2{} : v;
}

bool Joystick::onPointerDown(const PointerEvent& e) {
  if (pointerId_ >= 0) return false;  // one finger per stick
  pointerId_ = e.pointerId;
  track(e.position);
  return true;
}

void Joystick::onPointerDrag(const PointerEvent& e) {
  if (e.pointerId == pointerId_) track(e.position);
}

void Joystick::release() {
  pointerId_ = -1;
  touch_ = {};
}

void Joystick::onLateUpdate() {
  RectTransform* h = handle.get();
  auto* rt = getComponent<RectTransform>();
  if (!h || !rt) return;
  // The handle sits in the base's own units (its parent is usually the base).
  Vec2 size = rt->sizeDelta;
  float radius = std::min(size.x, size.y) * 0.5f * handleRange;
  h->anchoredPosition = direction() * radius;
}

}  // namespace hb
