/*
 * Runs the power store: a slot for each power, a panel for the selected one, and the purchase. The
 * selection is just the id in idCheck, looked up afresh by selected(), so a change of idCheck
 * shows on the panel only after CheckViewPow. The counts live on the Power assets; they are filled
 * from the save file at start and written back after each purchase.
 */
#include "progression/PowerUI.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/ButtonPowUI.h"
#include "progression/Coins.h"
#include "progression/Power.h"
#include "progression/SaveSystem.h"

namespace hb {

HB_REGISTER(PowerUI)

void PowerUI::describe(Describe<PowerUI>& d) {
  d.field("coins", &PowerUI::coins)
      .field("local", &PowerUI::local)
      .field("prefab", &PowerUI::prefab)
      .field("idCheck", &PowerUI::idCheck)
      .field("namePow", &PowerUI::namePow)
      .field("imagePow", &PowerUI::imagePow)
      .field("numberPow", &PowerUI::numberPow)
      .field("description", &PowerUI::description)
      .field("Buy", &PowerUI::Buy)
      .field("costPow", &PowerUI::costPow)
      .field("buttonPowUI", &PowerUI::buttonPowUI)
      .field("power", &PowerUI::power);
  d.method("BuyPow", &PowerUI::BuyPow)
      .method("CheckViewPow", &PowerUI::CheckViewPow)
      .method("SaveData", &PowerUI::SaveData)
      .method("LoadData", &PowerUI::LoadData);
}

// Counts are loaded first so that the panel opens with the saved ones, and the slots must exist
// before CheckViewPow can set their borders.
void PowerUI::onStart() {
  LoadData();
  createSlots();
  idCheck = "03";
  CheckViewPow();
}

// Each slot gets its power's id, which CheckViewPow later compares with idCheck to find the border
// to show. A slot without a ButtonPowUI still appears in the list but is not collected.
void PowerUI::createSlots() {
  if (!prefab || !local) return;
  buttonPowUI.clear();
  for (Power* p : power) {
    if (!p) continue;
    Object* slot = scene().instantiate(*prefab, Placement::under(local.get()));
    slot->setLocalScale({1, 1, 1});
    slot->setActive(true);
    auto* b = slot->getComponent<ButtonPowUI>();
    if (!b) continue;
    b->idPow = p->id;
    b->powerUI = this;
    if (b->namePowOnButton) b->namePowOnButton->text = p->namePower;
    if (b->image) b->image->sprite = p->iconPower;
    buttonPowUI.emplace_back(b);
  }
}

// An empty idCheck means no selection; testing it first keeps a power with an empty id from
// matching. With duplicate ids the first power in the list wins.
Power* PowerUI::selected() const {
  if (idCheck.empty()) return nullptr;
  for (Power* p : power)
    if (p && p->id == idCheck) return p;
  return nullptr;
}

// An id that matches no power leaves the panel and the borders as they were. Otherwise every
// collected slot is set, so the old border goes off as the new one comes on.
void PowerUI::CheckViewPow() {
  Power* p = selected();
  if (!p) return;
  for (const Ref<ButtonPowUI>& b : buttonPowUI)
    if (b && b->SelectBorder) b->SelectBorder->setActive(b->idPow == idCheck);
  if (namePow) namePow->text = p->namePower;
  if (imagePow) imagePow->sprite = p->iconPower;
  if (numberPow) numberPow->text = std::to_string(p->amount);
  if (description) description->text = p->description;
  if (Buy) Buy->interactable = true;
  if (costPow) costPow->text = std::to_string(p->cost);
}

void PowerUI::BuyPow() {
  Power* p = selected();
  if (!p) return;
  Log::info(p->id);
  if (Buy) Buy->interactable = true;
  if (costPow) costPow->text = std::to_string(p->cost);
  // The wallet is judged by what it holds once running count-ups end: a second press during
  // the count-up of the first must not pay from coins already spent.
  Coins* wallet = coins.get();
  if (!wallet || wallet->settledCoins() < p->cost) {
    Log::info("You don't have enough money");
    return;
  }
  // Reached only when the price is covered; exactly enough will do. With 100 settled coins and a
  // price of 60, the first press leaves 40 and a second is refused.
  wallet->Buy(p->cost);
  p->amount += 1;
  if (numberPow) numberPow->text = std::to_string(p->amount);
  // Saved at once, so that the new count is not left in memory alone until the next full save.
  SaveData();
}

void PowerUI::SaveData() {
  SaveSystem::SavePower(*this);
}

// Entries are matched by id and not by position, so the power list can be reordered without mixing
// up counts. A power with no entry keeps its count, as do all of them when the file is absent or
// gives no data. The stored number is not held to maxAmount, since buying may go beyond it.
void PowerUI::LoadData() {
  if (!SaveSystem::fileExists(scene(), SaveSystem::kPowerFile)) return;
  auto data = SaveSystem::LoadPower(scene());
  if (!data) return;
  for (Power* p : power) {
    if (!p) continue;
    for (const auto& e : data->P)
      if (e.id && *e.id == p->id) p->amount = e.number;
  }
}

}  // namespace hb
