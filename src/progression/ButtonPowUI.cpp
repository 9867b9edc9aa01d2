/*
 * Passes a press on a power slot to the store panel above it. The slot writes its power's id into
 * the store and then asks the store to refresh its view.
 */
#include "progression/ButtonPowUI.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/PowerUI.h"

namespace hb {

HB_REGISTER(ButtonPowUI)

void ButtonPowUI::describe(Describe<ButtonPowUI>& d) {
  d.field("idPow", &ButtonPowUI::idPow)
      .field("namePowOnButton", &ButtonPowUI::namePowOnButton)
      .field("image", &ButtonPowUI::image)
      .field("border", &ButtonPowUI::border)
      .field("powerUI", &ButtonPowUI::powerUI)
      .field("SelectBorder", &ButtonPowUI::SelectBorder);
  d.method("setIdtoSkinUI", &ButtonPowUI::setIdtoSkinUI);
}

void ButtonPowUI::onStart() {
  if (!powerUI) powerUI = object().getComponentInParent<PowerUI>();
}

void ButtonPowUI::setIdtoSkinUI() {
  PowerUI* store = powerUI.get();
  // Covers a press that arrives while powerUI is still empty. The store found here serves this
  // press only and is not kept.
  if (!store) store = object().getComponentInParent<PowerUI>();
  if (!store) return;
  store->idCheck = idPow;
  store->CheckViewPow();
}

}  // namespace hb
