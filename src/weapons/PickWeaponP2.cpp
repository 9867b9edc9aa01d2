#include "weapons/PickWeaponP2.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "fighters/EnemyManager.h"
#include "weapons/PvpWeaponButtons.h"

namespace hb {

HB_REGISTER(PickWeaponP2)

void PickWeaponP2::describe(Describe<PickWeaponP2>& d) {
  d.base<WeaponPicker>().field("player", &PickWeaponP2::player);
}

PickWeaponP2::PickWeaponP2() : WeaponPicker(WeaponSide::Enemy, /*writesSkillDamage=*/false) {}

void PickWeaponP2::chooseRecord(Weapon* equipped, Weapon* first, Weapon*) {
  // With an empty catalogue the record set in the template stays.
  if (Weapon* w = equipped ? equipped : first) weapon = w;
}

void PickWeaponP2::wireButtons() {
  if (!PVP) return;
  bindSkill(PVP->P2Skill.get());
  bindThrowPick(PVP->P2Thow.get());
}

}  // namespace hb
