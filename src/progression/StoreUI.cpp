/*
 * Switches the store between its panels and keeps the coin-video button in step with the stored
 * video count. The tab methods go through showPanels, which sets all three panels at once so that
 * no two stay open together. Opening the power tab also refreshes its view.
 */
#include "progression/StoreUI.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "progression/PowerUI.h"
#include "progression/StoredPrefs.h"

namespace hb {

HB_REGISTER(StoreUI)

void StoreUI::describe(Describe<StoreUI>& d) {
  d.field("weapon", &StoreUI::weapon)
      .field("skins", &StoreUI::skins)
      .field("power", &StoreUI::power)
      .field("numberLimit", &StoreUI::numberLimit)
      .field("video", &StoreUI::video);
  d.method("Weapon", &StoreUI::Weapon)
      .method("Skins", &StoreUI::Skins)
      .method("Power", &StoreUI::Power)
      .method("IAP", &StoreUI::IAP)
      .method("Package", &StoreUI::Package);
}

void StoreUI::showPanels(bool w, bool s, bool p) {
  if (weapon) weapon->setActive(w);
  if (skins) skins->setActive(s);
  if (power) power->setActive(p);
}

void StoreUI::Weapon() {
  showPanels(true, false, false);
}

void StoreUI::Skins() {
  showPanels(false, true, false);
}

void StoreUI::Power() {
  showPanels(false, false, true);
  PowerUI* store = power ? power->getComponentInChildren<PowerUI>(true) : nullptr;
  // The power view may live outside its panel, so the whole scene is searched next. A failed cast
  // resets the pointer to null, so finding nothing ends in no call.
  if (!store) {
    for (Component* c : scene().components())
      if ((store = dynamic_cast<PowerUI*>(c))) break;
  }
  if (store) store->CheckViewPow();
}

void StoreUI::IAP() {
  showPanels(false, false, false);
}

void StoreUI::Package() {
  showPanels(false, false, false);
}

void StoreUI::onUpdate() {
  // Until the count is first stored, the button stays as the scene set it.
  if (!video || !StoredPrefs::videoStore.exists(scene())) return;
  // With a limit of 5, a count of 4 leaves the button usable; at 5 it is disabled and drawn at
  // half opacity, but not hidden.
  bool more = StoredPrefs::videoStore.get(scene()) < numberLimit;
  if (more) video->setActive(true);
  if (auto* b = video->getComponent<Button>()) b->interactable = more;
  if (auto* img = video->getComponent<Image>()) img->color = {1, 1, 1, more ? 1.0f : 0.5f};
}

}  // namespace hb
