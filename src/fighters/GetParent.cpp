/*
 * Re-parents a skill effect to a weapon of its own side on contact, so it moves with that weapon;
 * touching another such weapon later moves it there.
 */
#include "fighters/GetParent.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "fighters/ContactTags.h"

namespace hb {

HB_REGISTER(GetParent)

void GetParent::describe(Describe<GetParent>&) {}

void GetParent::onTriggerBegin(Collider& other) {
  const std::string& own = object().tag;
  const std::string& theirs = other.object().tag;
  if ((own == tags::kSkillP && theirs == tags::kWeapon) ||
      (own == tags::kSkillE && theirs == tags::kWeaponEnemy))
    object().setParent(&other.object(), true);
}

}  // namespace hb
