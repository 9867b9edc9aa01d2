#include "matches/Phase.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "matches/StarController.h"

namespace hb {

HB_REGISTER(Phase)

void Phase::describe(Describe<Phase>& d) {
  d.field("StarC", &Phase::StarC)
      .field("IsStar", &Phase::IsStar)
      .field("IsStarClone", &Phase::IsStarClone)
      .field("checkClear", &Phase::checkClear)
      .field("starGold", &Phase::starGold)
      .field("starSilve", &Phase::starSilve)
      .field("Phase1", &Phase::Phase1)
      .field("Phase2", &Phase::Phase2)
      .field("Phase3", &Phase::Phase3)
      .field("Phase4", &Phase::Phase4)
      .field("star1", &Phase::star1)
      .field("star2", &Phase::star2)
      .field("star3", &Phase::star3)
      .field("text", &Phase::text)
      .field("Me", &Phase::Me)
      .field("checkNext", &Phase::checkNext)
      .field("checkUnlock", &Phase::checkUnlock)
      .field("wave", &Phase::wave)
      .field("Played", &Phase::Played)
      .field("starController", &Phase::starController);
  d.method("Save", &Phase::Save).method("Save2", &Phase::Save2);
}

void Phase::onCreate() {
  if (!StarC) StarC = object().getComponentInParent<StarController>();
}

void Phase::onStart() {
  if (!starController) starController = object().getComponentInParent<StarController>();
}

void Phase::Save() {
  StarController* keeper = StarC ? StarC.get() : starController.get();
  if (!keeper) return;
  for (auto& entry : keeper->Phase)
    if (entry.phase == this) entry.Star = IsStar;
  keeper->SaveStar();
}

void Phase::Save2() {
  if (IsStar >= IsStarClone) return;
  IsStar = IsStarClone;
  StarController* keeper = StarC ? StarC.get() : starController.get();
  if (!keeper) return;
  // The file is written from the entries, so bring this level's entry up to date first.
  for (auto& entry : keeper->Phase)
    if (entry.phase == this) entry.Star = IsStar;
  keeper->SaveStar();
}

}  // namespace hb
