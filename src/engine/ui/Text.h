#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace hb {

/// A label drawn with the UI font inside the element's rectangle; long lines wrap.
class Text : public Graphic {
  HB_COMPONENT(Text)
 public:
  /// Where the text sits in its rectangle (rows top to bottom, columns left to right).
  enum class Alignment {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
  };

  Text() { raycastTarget = false; }

  std::string text;
  /// Glyph height, reference units.
  float fontSize = 48;
  Alignment alignment = Alignment::MiddleCenter;
  bool bold = false;

  void SetText(std::string t) { text = std::move(t); }
};

}  // namespace hb
