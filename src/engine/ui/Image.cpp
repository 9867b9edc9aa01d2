/*
 * Registers the image's fields and its fill setter for reflection, together with the fields of
 * Graphic.
 */
#include "engine/ui/Image.h"

namespace hb {

HB_REGISTER(Image)

void Image::describe(Describe<Image>& d) {
  d.base<Graphic>()
      .field("sprite", &Image::sprite, spriteName)
      .field("fillAmount", &Image::fillAmount)
      .field("fillMethod", &Image::fillMethod)
      .field("fillReverse", &Image::fillReverse)
      .field("cornerRadius", &Image::cornerRadius)
      .field("preserveAspect", &Image::preserveAspect);
  // Going through the setter clamps to 0..1; writing the field does not.
  d.method("SetFillAmount", &Image::SetFillAmount);
}

}  // namespace hb
