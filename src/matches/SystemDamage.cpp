/*
 * Turns the match verdict flags into the end-of-match popup and the saved results. Other code
 * raises trueDeath, trueDeathAllEnemy or knockBack, and onUpdate polls them every frame, handling
 * defeat first, then victory, then the knockback timer. The verdict flags stay raised until
 * hidePopUp clears them, so the popup and save calls repeat on every frame in between. Only the
 * quest progress is held to one count per win.
 */
#include "matches/SystemDamage.h"

#include "engine/core/Object.h"

#include "engine/core/Log.h"
#include "matches/BattleUI.h"
#include "matches/StarController.h"
#include "progression/Quest.h"
#include "progression/QuestControllerUI.h"

namespace hb {

HB_REGISTER(SystemDamage)

void SystemDamage::describe(Describe<SystemDamage>& d) {
  d.base<DamageRelay>()
      .field("timeDelayWin", &SystemDamage::timeDelayWin)
      .field("timeDelayLose", &SystemDamage::timeDelayLose)
      .field("damageBase", &SystemDamage::damageBase)
      .field("KnockBase", &SystemDamage::KnockBase)
      .field("local", &SystemDamage::local)
      .field("trueDamagePlayer", &SystemDamage::trueDamagePlayer)
      .field("trueDamageSkillPlayer", &SystemDamage::trueDamageSkillPlayer)
      .field("trueKnockBPlayer", &SystemDamage::trueKnockBPlayer)
      .field("trueDeath", &SystemDamage::trueDeath)
      .field("knockBack", &SystemDamage::knockBack)
      .field("trueDamageEnemy", &SystemDamage::trueDamageEnemy)
      .field("trueDamageSkillEnemy", &SystemDamage::trueDamageSkillEnemy)
      .field("trueKnockBEnemy", &SystemDamage::trueKnockBEnemy)
      .field("trueDeathAllEnemy", &SystemDamage::trueDeathAllEnemy)
      .field("victory", &SystemDamage::victory)
      .field("loser", &SystemDamage::loser)
      .field("secondChange", &SystemDamage::secondChange)
      .field("StarC", &SystemDamage::StarC)
      .field("battleUI", &SystemDamage::battleUI)
      .field("timeCombo", &SystemDamage::timeCombo)
      .field("QuestController", &SystemDamage::QuestController)
      .field("quest", &SystemDamage::quest)
      .field("timeP1", &SystemDamage::timeP1)
      .field("timeP2", &SystemDamage::timeP2);
  d.method("hidePopUp", &SystemDamage::hidePopUp)
      .method("gameOver", &SystemDamage::gameOver)
      .method("Victory", &SystemDamage::Victory);
  d.routine("wait", &SystemDamage::wait);
}

// The first component to arrive keeps the instance slot. A later one logs and returns before
// registerFirst, so it never replaces the first, though its own onUpdate is not switched off here.
void SystemDamage::onCreate() {
  // The text is the one the game has always logged here, audio manager wording included.
  if (instance && instance.get() != this) {
    Log::error("More than one AudioManager in the scene");
    return;
  }
  instance = this;
  registerFirst(this);
}

void SystemDamage::onUpdate() {
  gameOver();
  Victory();
  if (knockBack) startRoutine(wait());
}

// Clearing victory also re-arms the count in Victory(), so the next win adds quest progress again.
void SystemDamage::hidePopUp() {
  trueDeath = false;
  trueDeathAllEnemy = false;
  victory = false;
  loser = false;
}

// Runs its body on each frame while trueDeath holds. secondChange picks the popup: GameOver while
// the second chance is unused, GameOver2 once it is used.
void SystemDamage::gameOver() {
  if (!trueDeath) return;
  if (!secondChange) {
    if (battleUI) battleUI->GameOver();
  } else {
    if (battleUI) battleUI->GameOver2();
  }
  loser = true;
  if (QuestController) QuestController->SaveQuest();
}

void SystemDamage::Victory() {
  if (!trueDeathAllEnemy) return;
  if (battleUI) battleUI->GameWin();
  // Read before victory is set below, so it is true on one frame per win. With the flag raised for
  // 100 frames, the popup call and the save run 100 times but addProgress runs once.
  bool firstFrame = !victory;
  victory = true;
  // Counted before the save so that the first victory frame already writes it.
  if (firstFrame && quest) quest->addProgress();
  if (QuestController) QuestController->SaveQuest();
  if (StarC) StarC->testAllMapClear();
}

Routine SystemDamage::wait() {
  co_await seconds(0.1f);
  knockBack = false;
}

}  // namespace hb
