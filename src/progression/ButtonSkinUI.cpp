/*
 * Keeps a costume slot's background in step with ownership and hands its presses to the store.
 * onStart fills in the missing references and sizes the icon, onUpdate picks the background
 * sprite, and a press sends the costume's id to the store.
 */
#include "progression/ButtonSkinUI.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/Cotsume.h"
#include "progression/SkinUI.h"

namespace hb {

HB_REGISTER(ButtonSkinUI)

void ButtonSkinUI::describe(Describe<ButtonSkinUI>& d) {
  d.field("idCotsume", &ButtonSkinUI::idCotsume)
      .field("nameSkin", &ButtonSkinUI::nameSkin)
      .field("imageSkin", &ButtonSkinUI::imageSkin)
      .field("skinUI", &ButtonSkinUI::skinUI)
      .field("SelectBorder", &ButtonSkinUI::SelectBorder)
      .field("ChoiceBorder", &ButtonSkinUI::ChoiceBorder)
      .field("meButton", &ButtonSkinUI::meButton)
      .field("thisImage", &ButtonSkinUI::thisImage);
  d.method("setIdtoSkinUI", &ButtonSkinUI::setIdtoSkinUI);
}

void ButtonSkinUI::onStart() {
  if (!thisImage) thisImage = getComponent<Image>();
  if (!skinUI) skinUI = object().getComponentInParent<SkinUI>();
  if (imageSkin) {
    // The icon takes its sprite's own dimensions, so differently shaped costumes are not stretched
    // to one box. If either dimension is zero, the size from the layout stays.
    Vec2 size = scene().service<SpriteLibrary>().nativeSize(imageSkin->sprite);
    auto* rt = imageSkin->getComponent<RectTransform>();
    if (rt && size.x > 0 && size.y > 0) rt->sizeDelta = size;
  }
}

void ButtonSkinUI::onUpdate() {
  if (!skinUI || !thisImage) return;
  // Ownership is looked up again each frame in the store's list, so a purchase shows without any
  // call to the slot. An id missing from the list counts as not owned.
  bool owned = false;
  for (const Cotsume* c : skinUI->cotsume)
    if (c && c->id == idCotsume && c->checkBuy) owned = true;
  thisImage->sprite = owned ? skinUI->spriteBuyCotsume : skinUI->spriteDefault;
}

void ButtonSkinUI::setIdtoSkinUI() {
  if (!skinUI) return;
  // The id goes in first because CheckViewCotsume takes no argument and has to find the choice in
  // the store.
  skinUI->idToCheck = idCotsume;
  skinUI->CheckViewCotsume();
}

}  // namespace hb
