/*
 * Settles which costume a fighter wears when it starts, then dresses it. The costume comes from
 * the scene's costume list, by a fixed id or by a draw, and a costume set beforehand stays when
 * the list yields none. Only after that choice are the CostumeWearer components called and the
 * body parts dressed, so both work with the same costume.
 */
#include "progression/CotsumeControllerEnemy.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "progression/ControllerSystemSkins.h"
#include "progression/CostumeWearer.h"
#include "progression/Cotsume.h"

namespace hb {

HB_REGISTER(CotsumeControllerEnemy)

void CotsumeControllerEnemy::describe(Describe<CotsumeControllerEnemy>& d) {
  d.field("cotsume", &CotsumeControllerEnemy::cotsume)
      .field("ControllerSkins", &CotsumeControllerEnemy::ControllerSkins)
      .field("HP", &CotsumeControllerEnemy::HP)
      .field("id", &CotsumeControllerEnemy::id)
      .field("HPCotsume", &CotsumeControllerEnemy::HPCotsume)
      .field("Head", &CotsumeControllerEnemy::Head)
      .field("Chest", &CotsumeControllerEnemy::Chest)
      .field("Hip", &CotsumeControllerEnemy::Hip)
      .field("UpperArm_R", &CotsumeControllerEnemy::UpperArm_R)
      .field("LowerArm_R", &CotsumeControllerEnemy::LowerArm_R)
      .field("UpperArm_L", &CotsumeControllerEnemy::UpperArm_L)
      .field("LowerArm_L", &CotsumeControllerEnemy::LowerArm_L)
      .field("UpperLeg_R", &CotsumeControllerEnemy::UpperLeg_R)
      .field("lowerLeg_R", &CotsumeControllerEnemy::lowerLeg_R)
      .field("UpperLeg_L", &CotsumeControllerEnemy::UpperLeg_L)
      .field("lowerLeg_L", &CotsumeControllerEnemy::lowerLeg_L);
}

void CotsumeControllerEnemy::onStart() {
  // An enemy template cannot name the battle scene's costume list.
  if (!ControllerSkins) ControllerSkins = scene().findObjectOfType<ControllerSystemSkins>();
  if (ControllerSkins) {
    const std::vector<Cotsume*>& all = ControllerSkins->cotsume;
    if (id <= 0) {
      // Collecting the owned costumes first makes the draw even among them; drawing from the whole
      // list would also hit null entries and costumes not owned.
      std::vector<Cotsume*> owned;
      for (Cotsume* c : all)
        if (c && c->checkBuy) owned.push_back(c);
      Log::info(std::to_string(owned.size()));
      // The empty case is kept away from the draw, which would have no index to return. The
      // fallback at index 52 needs a list of at least 53 entries; with fewer, the costume set
      // beforehand stays.
      if (!owned.empty())
        cotsume = owned[scene().random().range(0, static_cast<int>(owned.size()))];
      else if (all.size() > 52)
        cotsume = all[52];
    } else {
      for (Cotsume* c : all)
        if (c && c->id == id) cotsume = c;  // the last match wins
    }
  }
  // Still null when there was no list or no match and nothing was set beforehand; the fighter then
  // keeps its template's look and no wearer is called.
  if (!cotsume) return;
  for (CostumeWearer* wearer : object().getComponents<CostumeWearer>()) wearer->wear(*this);
  cotsume->dress({Head.get(), Chest.get(), Hip.get(), UpperArm_R.get(), LowerArm_R.get(),
                  UpperArm_L.get(), LowerArm_L.get(), UpperLeg_R.get(), lowerLeg_R.get(),
                  UpperLeg_L.get(), lowerLeg_L.get()});
}

}  // namespace hb
