#include "progression/CotsumeController.h"

#include "engine/core/Object.h"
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

}  // namespace hb
