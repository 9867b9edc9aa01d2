/*
 * Keeps two counts per power in step: the owned amount, which is saved, and the panel's own count
 * of uses, which onEnable sets afresh. A press goes through one of the four consumePow methods to
 * consume, which takes one from both counts, redraws the panel, then records quest progress and
 * writes the files. The panel is also redrawn on every update, so changes made elsewhere to counts
 * or icons show up.
 */
#include "matches/SetSkillController.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fighters/PlayerManager.h"
#include "progression/Power.h"
#include "progression/PowerUI.h"
#include "progression/Quest.h"
#include "progression/QuestControllerUI.h"
#include "progression/SaveSystem.h"

namespace hb {

HB_REGISTER(SetSkillController)

void SetSkillController::describe(Describe<SetSkillController>& d) {
  d.base<ControlPanel>()
      .field("powerUI", &SetSkillController::powerUI)
      .field("questControllerUI", &SetSkillController::questControllerUI)
      .field("questSpell", &SetSkillController::questSpell)
      .field("pow1", &SetSkillController::pow1)
      .field("pow2", &SetSkillController::pow2)
      .field("pow3", &SetSkillController::pow3)
      .field("pow4", &SetSkillController::pow4)
      .field("skill", &SetSkillController::skill)
      .field("thowAndPick", &SetSkillController::thowAndPick)
      .field("spell1", &SetSkillController::spell1)
      .field("amount1", &SetSkillController::amount1)
      .field("spell2", &SetSkillController::spell2)
      .field("amount2", &SetSkillController::amount2)
      .field("spell3", &SetSkillController::spell3)
      .field("amount3", &SetSkillController::amount3)
      .field("spell4", &SetSkillController::spell4)
      .field("amount4", &SetSkillController::amount4)
      .field("icon1", &SetSkillController::icon1)
      .field("icon2", &SetSkillController::icon2)
      .field("icon3", &SetSkillController::icon3)
      .field("icon4", &SetSkillController::icon4)
      .field("cloneSpeel1", &SetSkillController::cloneSpeel1)
      .field("cloneSpeel2", &SetSkillController::cloneSpeel2)
      .field("cloneSpeel3", &SetSkillController::cloneSpeel3)
      .field("cloneSpeel4", &SetSkillController::cloneSpeel4)
      .field("player", &SetSkillController::player);
  d.method("consumePow1", &SetSkillController::consumePow1)
      .method("consumePow2", &SetSkillController::consumePow2)
      .method("consumePow3", &SetSkillController::consumePow3)
      .method("consumePow4", &SetSkillController::consumePow4);
}

namespace {
// Highest number of uses of one power offered each time the panel is enabled.
constexpr int kUsesPerShowing = 10;
}  // namespace

void SetSkillController::onEnable() {
  // A power file may hold a negative count: the panel offers none of it rather than a minus.
  auto offered = [](Power* p) { return p ? std::clamp(p->amount, 0, kUsesPerShowing) : 0; };
  // An amount of 25 offers 10, 3 offers 3, and -2 or a missing power offers 0. After ten uses of
  // the 25, the next enabling offers 10 of the 15 left.
  cloneSpeel1 = offered(pow1);
  cloneSpeel2 = offered(pow2);
  cloneSpeel3 = offered(pow3);
  cloneSpeel4 = offered(pow4);
}

void SetSkillController::onUpdate() {
  refresh();
}

void SetSkillController::refresh() {
  // Label and button are each optional, and a count of 0 disables the button.
  auto show = [](const Ref<Text>& t, const Ref<Button>& b, int count) {
    if (t) t->text = std::to_string(count);
    if (b) b->interactable = count > 0;
  };
  show(amount1, spell1, cloneSpeel1);
  show(amount2, spell2, cloneSpeel2);
  show(amount3, spell3, cloneSpeel3);
  show(amount4, spell4, cloneSpeel4);
  auto icon = [](const Ref<Image>& img, const Power* p) {
    // A missing power leaves the image as it is.
    if (img && p) img->sprite = p->iconPower;
  };
  icon(icon1, pow1);
  icon(icon2, pow2);
  icon(icon3, pow3);
  icon(icon4, pow4);
}

void SetSkillController::consume(Power* pow, int& count) {
  // Both counts are tested because they can run apart: the owned amount may still be positive when
  // this showing's uses are gone, or may have been lowered elsewhere while uses remain.
  if (!pow || pow->amount <= 0 || count <= 0) return;
  PlayerManager* p = player.get();
  // Checked before anything is taken, so a refused press changes no count, quest or file.
  if (!p || p->HP <= 0) {
    Log::info("no living fighter: the power is not spent");
    return;
  }
  // Taken from both together: 25 owned with 10 offered becomes 24 with 9.
  pow->amount -= 1;
  count -= 1;
  // Disabled at once, not at the next frame: a second press in this frame (a tap and its key)
  // then neither spends nor fires the power.
  refresh();
  if (questSpell) questSpell->addProgress();
  // The files are written last so that they include this use and its progress. Each is skipped
  // when its screen is not set.
  if (questControllerUI) SaveSystem::SaveQuest(*questControllerUI);
  if (powerUI) SaveSystem::SavePower(*powerUI);
}

void SetSkillController::consumePow1() {
  // The power and the count passed here must belong to the same slot, since consume cannot tell
  // them apart.
  consume(pow1, cloneSpeel1);
}
void SetSkillController::consumePow2() {
  consume(pow2, cloneSpeel2);
}
void SetSkillController::consumePow3() {
  consume(pow3, cloneSpeel3);
}
void SetSkillController::consumePow4() {
  consume(pow4, cloneSpeel4);
}

}  // namespace hb
