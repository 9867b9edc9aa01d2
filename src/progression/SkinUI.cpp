#include "progression/SkinUI.h"

#include "engine/core/Object.h"
#include "progression/Cotsume.h"
#include "progression/CotsumeController.h"
#include "progression/SaveSystem.h"

namespace hb {

HB_REGISTER(SkinUI)

void SkinUI::describe(Describe<SkinUI>& d) {
  d.field("prefab", &SkinUI::prefab)
      .field("local", &SkinUI::local)
      .field("idToCheck", &SkinUI::idToCheck)
      .field("controller", &SkinUI::controller)
      .field("cotsume", &SkinUI::cotsume)
      .field("coinUpgrade", &SkinUI::coinUpgrade);
  d.method("SaveSkin", &SkinUI::SaveSkin)
      .method("LoadSkin", &SkinUI::LoadSkin)
      .method("AutoEquipSkin", &SkinUI::AutoEquipSkin)
      .method("Reset", &SkinUI::Reset);
}

void SkinUI::onStart() {
  LoadSkin();
}

void SkinUI::SaveSkin() {
  SaveSystem::SaveSkin(*this);
}

void SkinUI::LoadSkin() {
  if (!SaveSystem::fileExists(SaveSystem::kSkinFile)) return;
  auto data = SaveSystem::LoadSkin();
  if (!data) return;
  for (Cotsume* c : cotsume) {
    if (!c) continue;
    for (const auto& e : data->W) {
      if (e.id != c->id) continue;
      c->checkBuy = e.checkBuy;
      c->checkUse = e.checkUse;
      c->HP = e.HP;
    }
  }
  AutoEquipSkin();
}

void SkinUI::AutoEquipSkin() {
  if (!controller) return;
  for (auto it = cotsume.rbegin(); it != cotsume.rend(); ++it) {
    if (*it && (*it)->checkBuy && (*it)->checkUse) {
      controller->cotsume = *it;
      return;
    }
  }
}

void SkinUI::Reset() {
  for (Cotsume* c : cotsume) {
    if (!c) continue;
    c->checkBuy = false;
    c->checkUse = false;
  }
  SaveSkin();
  LoadSkin();
}

}  // namespace hb
