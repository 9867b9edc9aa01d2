/*
 * Dresses a fighter in the costume set on it and passes that costume on to the other components of
 * the same object. It all happens once, in onStart: the costume's health is noted, each
 * CostumeWearer gets its turn, and the costume then puts its pictures on the body parts. Without a
 * costume none of this happens.
 */
#include "progression/CotsumeController.h"

#include "engine/core/Object.h"
#include "progression/CostumeWearer.h"
#include "progression/Cotsume.h"

namespace hb {

HB_REGISTER(CotsumeController)

void CotsumeController::describe(Describe<CotsumeController>& d) {
  d.field("cotsume", &CotsumeController::cotsume)
      .field("HP", &CotsumeController::HP)
      .field("id", &CotsumeController::id)
      .field("HPCotsume", &CotsumeController::HPCotsume)
      .field("Head", &CotsumeController::Head)
      .field("Chest", &CotsumeController::Chest)
      .field("Hip", &CotsumeController::Hip)
      .field("UpperArm_R", &CotsumeController::UpperArm_R)
      .field("LowerArm_R", &CotsumeController::LowerArm_R)
      .field("UpperArm_L", &CotsumeController::UpperArm_L)
      .field("LowerArm_L", &CotsumeController::LowerArm_L)
      .field("UpperLeg_R", &CotsumeController::UpperLeg_R)
      .field("lowerLeg_R", &CotsumeController::lowerLeg_R)
      .field("UpperLeg_L", &CotsumeController::UpperLeg_L)
      .field("lowerLeg_L", &CotsumeController::lowerLeg_L);
}

void CotsumeController::onStart() {
  if (!cotsume) return;
  // Noted before the wearers run, since they are handed this component and can then read the value
  // from it.
  HPCotsume = cotsume->HP;
  for (CostumeWearer* wearer : object().getComponents<CostumeWearer>()) wearer->wear(*this);
  // The order has to be that of Cotsume::Parts, right limbs before left: all entries have one
  // type, so a swapped pair would compile and dress the wrong limb.
  cotsume->dress({Head.get(), Chest.get(), Hip.get(), UpperArm_R.get(), LowerArm_R.get(),
                  UpperArm_L.get(), LowerArm_L.get(), UpperLeg_R.get(), lowerLeg_R.get(),
                  UpperLeg_L.get(), lowerLeg_L.get()});
}

}  // namespace hb
