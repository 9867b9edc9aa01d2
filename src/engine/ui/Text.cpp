/*
 * Registers the label's fields and its text setter for reflection, together with the fields of
 * Graphic.
 */
#include "engine/ui/Text.h"

namespace hb {

HB_REGISTER(Text)

void Text::describe(Describe<Text>& d) {
  d.base<Graphic>()
      .field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("alignment", &Text::alignment)
      .field("bold", &Text::bold);
  d.method("SetText", &Text::SetText);
}

}  // namespace hb
