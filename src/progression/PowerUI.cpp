#include "progression/PowerUI.h"

#include "engine/core/Object.h"
#include "progression/Power.h"
#include "progression/SaveSystem.h"

namespace hb {

HB_REGISTER(PowerUI)

void PowerUI::describe(Describe<PowerUI>& d) {
  d.field("local", &PowerUI::local)
      .field("prefab", &PowerUI::prefab)
      .field("idCheck", &PowerUI::idCheck)
      .field("power", &PowerUI::power);
  d.method("SaveData", &PowerUI::SaveData).method("LoadData", &PowerUI::LoadData);
}

void PowerUI::onStart() {
  LoadData();
}

void PowerUI::SaveData() {
  SaveSystem::SavePower(*this);
}

void PowerUI::LoadData() {
  if (!SaveSystem::fileExists(SaveSystem::kPowerFile)) return;
  auto data = SaveSystem::LoadPower();
  if (!data) return;
  for (Power* p : power) {
    if (!p) continue;
    for (const auto& e : data->P)
      if (e.id && *e.id == p->id) p->amount = e.number;
  }
}

}  // namespace hb
