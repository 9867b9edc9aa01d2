/*
 * Fills in the player-side hooks of WeaponPicker: finding the controls, choosing the starting
 * record, wiring the buttons and reacting to a pickup. The control sets found by one hook are the
 * ones whose buttons another binds, so the controls have to be found before the wiring.
 */
#include "weapons/PickWeapon.h"

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "fighters/ControlPanel.h"
#include "fighters/PlayerManager.h"
#include "fighters/PvpMatch.h"
#include "progression/Quest.h"
#include "progression/Weapon.h"
#include "weapons/PvpWeaponButtons.h"

namespace hb {

HB_REGISTER(PickWeapon)

void PickWeapon::describe(Describe<PickWeapon>& d) {
  d.base<WeaponPicker>()
      .field("weaponClone", &PickWeapon::weaponClone)
      .field("setJoy", &PickWeapon::setJoy)
      .field("setJoy2", &PickWeapon::setJoy2)
      .field("player", &PickWeapon::player)
      .field("skillWeapon", &PickWeapon::skillWeapon)
      .field("throwWeapon", &PickWeapon::throwWeapon)
      .field("pickWeapon", &PickWeapon::pickWeapon)
      .field("quest", &PickWeapon::quest);
}

PickWeapon::PickWeapon() : WeaponPicker(WeaponSide::Player, /*writesSkillDamage=*/true) {}

void PickWeapon::findControls() {
  // The search runs only when both are empty: one set assigned beforehand is kept and no second is
  // looked for. With a single set in the scene, setJoy2 stays null.
  if (!setJoy && !setJoy2) {
    std::vector<ControlPanel*> sets = scene().findObjectsOfType<ControlPanel>();
    if (sets.size() > 0) setJoy = sets[0];
    if (sets.size() > 1) setJoy2 = sets[1];
  }
  // The label of the throw/pick button is the one on the first control set's button.
  if (!text && setJoy && setJoy->thowAndPick)
    text = setJoy->thowAndPick->object().getComponentInChildren<Text>();
}

void PickWeapon::chooseRecord(Weapon* equipped, Weapon*, Weapon* last01) {
  if (last01) weaponClone = last01;
  // With nothing equipped and weaponClone still null, weapon becomes null too.
  weapon = equipped ? equipped : weaponClone;
}

void PickWeapon::wireButtons() {
  for (ControlPanel* set : {setJoy.get(), setJoy2.get()}) {
    if (!set) continue;
    bindSkill(set->skill.get());
    bindThrowPick(set->thowAndPick.get());
  }
  if (PVP) {
    bindSkill(PVP->P1Skill.get());
    bindThrowPick(PVP->P1Thow.get());
  }
}

void PickWeapon::picked() {
  if (quest) quest->addProgress();
  // Outside a two-player match there is no PvpMatch above the fighter, and no markers to hide.
  if (auto* pvp = object().getComponentInParent<PvpMatch>(false)) {
    if (pvp->VFX1) pvp->VFX1->setActive(false);
    if (pvp->VFX2) pvp->VFX2->setActive(false);
  }
}

}  // namespace hb
