#pragma once
#include <string>
#include "engine/core/Reflection.h"

#include "engine/ui/Graphic.h"

namespace hb {

/// A coloured panel or a sprite from data/sprites.json drawn into the element's rectangle,
/// optionally only partly (`fillAmount`) for cooldown faces and bars.
class Image : public Graphic {
  HB_COMPONENT(Image)
 public:
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial = 2 };

  /// Sprite name; empty draws a plain (optionally rounded) panel in `color`.
  std::string sprite;
  /// Fraction shown, 0..1; 1 draws the whole image.
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Horizontal: fill from the left (false) or the right (true); vertical: bottom or top;
  /// radial: clockwise from the top (false) or counter-clockwise (true).
  bool fillReverse = false;
  /// Corner radius of a plain panel, reference units.
  float cornerRadius = 0;
  /// Keep the sprite's aspect ratio inside the rectangle.
  bool preserveAspect = false;

  void SetFillAmount(float f) { fillAmount = clampf(f, 0, 1); }
};

/// The names data may give the values.
template <>
struct EnumNames<Image::FillMethod> {
  static constexpr std::array<EnumName<Image::FillMethod>, 3> list{
      {{"Horizontal", Image::FillMethod::Horizontal},
       {"Vertical", Image::FillMethod::Vertical},
       {"Radial", Image::FillMethod::Radial}}};
};

}  // namespace hb
