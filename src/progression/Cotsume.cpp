#include "progression/Cotsume.h"

namespace hb {

HB_REGISTER(Cotsume)

void Cotsume::describe(Describe<Cotsume>& d) {
  d.field("id", &Cotsume::id)
      .field("HP", &Cotsume::HP)
      .field("maxHPCotsume", &Cotsume::maxHPCotsume)
      .field("cost", &Cotsume::cost)
      .field("levelUnlock", &Cotsume::levelUnlock)
      .field("rateLuckySpin", &Cotsume::rateLuckySpin)
      .field("nameCotsume", &Cotsume::nameCotsume)
      .field("checkBuy", &Cotsume::checkBuy)
      .field("checkUse", &Cotsume::checkUse)
      .field("icon", &Cotsume::icon, spriteName)
      .field("picture", &Cotsume::picture)
      .field("Head", &Cotsume::Head)
      .field("Chest", &Cotsume::Chest)
      .field("Hip", &Cotsume::Hip)
      .field("UpperArm_R", &Cotsume::UpperArm_R)
      .field("LowerArm_R", &Cotsume::LowerArm_R)
      .field("UpperArm_L", &Cotsume::UpperArm_L)
      .field("LowerArm_L", &Cotsume::LowerArm_L)
      .field("UpperLeg_R", &Cotsume::UpperLeg_R)
      .field("LowerLeg_R", &Cotsume::LowerLeg_R)
      .field("UpperLeg_L", &Cotsume::UpperLeg_L)
      .field("LowerLeg_L", &Cotsume::LowerLeg_L);
}

}  // namespace hb
