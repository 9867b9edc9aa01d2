/*
 * Redraws the weapon store's panel each frame from two flags and four numbers held in plain
 * fields. Setting those fields is enough: onUpdate works out the bars and the visible buttons from
 * them, so no refresh call has to follow a change. Widgets that are not set are skipped.
 */
#include "progression/InfoStoreUI.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace hb {

HB_REGISTER(InfoStoreUI)

void InfoStoreUI::describe(Describe<InfoStoreUI>& d) {
  d.field("nameItem", &InfoStoreUI::nameItem)
      .field("imageItem", &InfoStoreUI::imageItem)
      .field("levelUnlock", &InfoStoreUI::levelUnlock)
      .field("damage", &InfoStoreUI::damage)
      .field("skill", &InfoStoreUI::skill)
      .field("buttonBuy", &InfoStoreUI::buttonBuy)
      .field("buttonUP", &InfoStoreUI::buttonUP)
      .field("buttonUPText", &InfoStoreUI::buttonUPText)
      .field("imgCoins", &InfoStoreUI::imgCoins)
      .field("imgVideo", &InfoStoreUI::imgVideo)
      .field("btnUpgrade", &InfoStoreUI::btnUpgrade)
      .field("buttonUpgrade", &InfoStoreUI::buttonUpgrade)
      .field("buttonUpgradeText", &InfoStoreUI::buttonUpgradeText)
      .field("buttonEquip", &InfoStoreUI::buttonEquip)
      .field("buttonUnEquip", &InfoStoreUI::buttonUnEquip)
      .field("check", &InfoStoreUI::check)
      .field("checkuse", &InfoStoreUI::checkuse)
      .field("cloneValueDamage", &InfoStoreUI::cloneValueDamage)
      .field("cloneValueMaxDamage", &InfoStoreUI::cloneValueMaxDamage)
      .field("cloneValueSkill", &InfoStoreUI::cloneValueSkill)
      .field("cloneValueMaxSkill", &InfoStoreUI::cloneValueMaxSkill);
}

namespace {
// The limits go in before the value, so that it is placed in the shown weapon's range and not in
// the previous one's. Listeners are not told, because this runs each frame and is no move by the
// player.
void bar(Slider* s, float value, float max) {
  if (!s) return;
  s->minValue = 0;
  s->maxValue = max;
  // An upgraded damage may pass its maximum: the bar shows it full.
  s->setValueWithoutNotify(value);
}

// Compares with the object's own flag first, so that setActive is called on a change and not each
// frame.
void showObject(Object* o, bool on) {
  if (o && o->activeSelf() != on) o->setActive(on);
}
}  // namespace

void InfoStoreUI::onUpdate() {
  bar(damage.get(), cloneValueDamage, cloneValueMaxDamage);
  bar(skill.get(), cloneValueSkill, cloneValueMaxSkill);
  // A maximum of 0 would leave a bar running from 0 to 0, so the whole slider is hidden for such a
  // weapon.
  if (skill) showObject(&skill->object(), cloneValueMaxSkill != 0);
  // For example, check true with checkuse false shows the upgrade group and the equip button, and
  // hides the buy and unequip buttons.
  if (btnUpgrade) showObject(btnUpgrade.get(), check);
  if (buttonUP) showObject(&buttonUP->object(), !check);
  if (buttonUnEquip) showObject(&buttonUnEquip->object(), checkuse);
  // Only an owned weapon can be equipped: a weapon taken into battle unbought would be free.
  if (buttonEquip) showObject(&buttonEquip->object(), check && !checkuse);
}

}  // namespace hb
