#pragma once
#include <string>
#include "engine/core/Reflection.h"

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

/// The names data may give the values.
template <>
struct EnumNames<Text::Alignment> {
  static constexpr std::array<EnumName<Text::Alignment>, 9> list{
      {{"UpperLeft", Text::Alignment::UpperLeft},
       {"UpperCenter", Text::Alignment::UpperCenter},
       {"UpperRight", Text::Alignment::UpperRight},
       {"MiddleLeft", Text::Alignment::MiddleLeft},
       {"MiddleCenter", Text::Alignment::MiddleCenter},
       {"MiddleRight", Text::Alignment::MiddleRight},
       {"LowerLeft", Text::Alignment::LowerLeft},
       {"LowerCenter", Text::Alignment::LowerCenter},
       {"LowerRight", Text::Alignment::LowerRight}}};
};

}  // namespace hb
