#pragma once
#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace hb {

/// One thing that happened at the device, as the platform layer (or a test) reports it.
struct InputEvent {
  enum class Type {
    PointerDown,
    PointerMove,
    PointerUp,  // id: 0 the mouse, 1.. fingers; pos: window pixels
    KeyDown,
    KeyUp,  // key
    PadAdded,
    PadRemoved,  // pad: the platform's device id
    PadButtonDown,
    PadButtonUp,   // pad, button
    PadAxisMoved,  // pad, axis, value in [-1, 1]
    FocusLost,
    FocusGained
  };
  Type type = Type::PointerMove;
  int id = 0;
  Vec2 pos;
  Key key = Key::Unknown;
  int pad = 0;
  PadButton button = PadButton::A;
  PadAxis axis = PadAxis::LeftX;
  float value = 0;

  static InputEvent pointer(Type t, int id, Vec2 p) {
    InputEvent e;
    e.type = t;
    e.id = id;
    e.pos = p;
    return e;
  }
  static InputEvent keyEvent(Key k, bool down) {
    InputEvent e;
    e.type = down ? Type::KeyDown : Type::KeyUp;
    e.key = k;
    return e;
  }
  static InputEvent padButton(int pad, PadButton b, bool down) {
    InputEvent e;
    e.type = down ? Type::PadButtonDown : Type::PadButtonUp;
    e.pad = pad;
    e.button = b;
    return e;
  }
  static InputEvent padAxis(int pad, PadAxis a, float v) {
    InputEvent e;
    e.type = Type::PadAxisMoved;
    e.pad = pad;
    e.axis = a;
    e.value = v;
    return e;
  }
  static InputEvent focus(bool gained) {
    InputEvent e;
    e.type = gained ? Type::FocusGained : Type::FocusLost;
    return e;
  }
  static InputEvent padConnection(int pad, bool added) {
    InputEvent e;
    e.type = added ? Type::PadAdded : Type::PadRemoved;
    e.pad = pad;
    return e;
  }
};

}  // namespace hb
