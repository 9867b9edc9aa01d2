#pragma once
#include <string>
#include <string_view>

namespace hb {

class LoadContext;

/// Keyboard keys by position (a QWERTY layout's names), independent of the platform layer.
enum class Key : int {
  Unknown = 0,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Up,
  Down,
  Left,
  Right,
  Space,
  Return,
  Escape,
  Tab,
  Backspace,
  LeftShift,
  RightShift,
  LeftCtrl,
  RightCtrl,
  LeftAlt,
  RightAlt,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Kp0,
  Kp1,
  Kp2,
  Kp3,
  Kp4,
  Kp5,
  Kp6,
  Kp7,
  Kp8,
  Kp9,
  KpEnter,
  Comma,
  Period,
  Slash,
  Semicolon,
  Minus,
  Equals,
  Count
};

/// "A", "Num1", "Space", "Up", "Kp1", "RightCtrl"... (case-insensitive), or an alias ("1",
/// "Enter", "Esc", "Numpad1", "LShift", ","...); Unknown when none.
Key keyFromName(std::string_view name);
/// The key's own name ("Num1", "Kp1", "Return"), which keyFromName reads back.
std::string keyName(Key k);

/// Game controller buttons and axes, in the layout of the common two-stick pad.
enum class PadButton : int {
  A = 0,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count
};
enum class PadAxis : int { LeftX = 0, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

/// "A", "B", "X", "Y", "Start", "LeftShoulder", "DpadUp"... (case-insensitive), or an alias
/// ("South", "LB", "Select", "Up"...); Count when none.
PadButton padButtonFromName(std::string_view name);
std::string padButtonName(PadButton b);
/// "LeftX", "LeftY", "RightX", "RightY", "TriggerLeft", "TriggerRight"; Count when none.
PadAxis padAxisFromName(std::string_view name);
std::string padAxisName(PadAxis a);

/// Load checks of key and controller-button name fields: an empty name (no binding) passes,
/// an unknown one is reported to the loader, naming it.
bool checkKeyName(const std::string& name, LoadContext& c);
bool checkPadButtonName(const std::string& name, LoadContext& c);

}  // namespace hb
