#include "matches/BattleUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "matches/Local.h"
#include "matches/LocalForSurvival.h"
#include "matches/SystemDamage.h"
#include "progression/Coins.h"

namespace hb {

HB_REGISTER(BattleUI)

void BattleUI::describe(Describe<BattleUI>& d) {
  d.field("popUp", &BattleUI::popUp)
      .field("popUpRight", &BattleUI::popUpRight)
      .field("popUpLeft", &BattleUI::popUpLeft)
      .field("win", &BattleUI::win)
      .field("VKill", &BattleUI::VKill)
      .field("VHeadshots", &BattleUI::VHeadshots)
      .field("VCombo", &BattleUI::VCombo)
      .field("VCoins", &BattleUI::VCoins)
      .field("VBtnHome", &BattleUI::VBtnHome)
      .field("VBtnReload", &BattleUI::VBtnReload)
      .field("VBtnNext", &BattleUI::VBtnNext)
      .field("starV1", &BattleUI::starV1)
      .field("starV2", &BattleUI::starV2)
      .field("starV3", &BattleUI::starV3)
      .field("Rivival", &BattleUI::Rivival)
      .field("lose", &BattleUI::lose)
      .field("LKill", &BattleUI::LKill)
      .field("LHeadshots", &BattleUI::LHeadshots)
      .field("LCombo", &BattleUI::LCombo)
      .field("LCoins", &BattleUI::LCoins)
      .field("LBtnHome", &BattleUI::LBtnHome)
      .field("LBtnReload", &BattleUI::LBtnReload)
      .field("BtnRivival", &BattleUI::BtnRivival)
      .field("timeCanRivival", &BattleUI::timeCanRivival)
      .field("time", &BattleUI::time)
      .field("rate", &BattleUI::rate)
      .field("store", &BattleUI::store)
      .field("local", &BattleUI::local)
      .field("sumCoins", &BattleUI::sumCoins)
      .field("coins", &BattleUI::coins)
      .field("system", &BattleUI::system)
      .field("btnFireCloneRight", &BattleUI::btnFireCloneRight)
      .field("btnFireCloneLeft", &BattleUI::btnFireCloneLeft)
      .field("timeCDP1", &BattleUI::timeCDP1)
      .field("activel", &BattleUI::activel)
      .field("activelSecondChange", &BattleUI::activelSecondChange)
      .field("number", &BattleUI::number)
      .field("activelAnim", &BattleUI::activelAnim);
  d.method("GameWin", &BattleUI::GameWin)
      .method("GameOver", &BattleUI::GameOver)
      .method("GameOver2", &BattleUI::GameOver2)
      .method("GameOver3", &BattleUI::GameOver3)
      .method("FindLocalGetSeconChange", &BattleUI::FindLocalGetSeconChange)
      .method("hidePopUp", &BattleUI::hidePopUp)
      .method("addCoins", &BattleUI::addCoins)
      .method("ressetAnim", &BattleUI::ressetAnim)
      .method("UnEnableBtn", &BattleUI::UnEnableBtn)
      .method("activelChangeTest", &BattleUI::activelChangeTest);
}

namespace {
constexpr float kPopUpY = 40;
constexpr float kHalfStart = 200;  // left half at -200, right half at +200
constexpr float kHalfEnd = 144;    // the halves cross: left ends at +144, right at -144

void setShown(const Ref<Object>& o, bool on) {
  if (o) o->setActive(on);
}
void setShown(const Ref<RectTransform>& r, bool on) {
  if (r) r->object().setActive(on);
}
void place(const Ref<RectTransform>& r, float x) {
  if (r) r->anchoredPosition = {x, kPopUpY};
}
}  // namespace

void BattleUI::onStart() {
  place(popUpLeft, -kHalfStart);
  place(popUpRight, kHalfStart);
  setShown(popUp, false);
}

void BattleUI::onEnable() {
  setShown(popUp, false);
  activelAnim = false;
  activel = true;
  activelSecondChange = false;
  if (btnFireCloneRight) btnFireCloneRight->fillAmount = 1;
  if (btnFireCloneLeft) btnFireCloneLeft->fillAmount = 1;
}

void BattleUI::showFace(bool victory) {
  setShown(popUp, true);
  setShown(win, victory);
  setShown(lose, !victory);
  setShown(Rivival, false);
  setShown(popUpRight, true);
  setShown(popUpLeft, true);
  if (!activelAnim) {
    place(popUpLeft, -kHalfStart);
    place(popUpRight, kHalfStart);
    startRoutine(testAnimRight(0.5f));
    if (victory) Log::info("Yes");
  }
  activelAnim = true;  // repeated calls never restart the slide-in
}

void BattleUI::GameWin() {
  showFace(true);
}
void BattleUI::GameOver2() {
  showFace(false);
}

void BattleUI::GameOver() {
  if (!activelSecondChange) {
    time = 5.5f;
    activelSecondChange = true;
  }
  setShown(popUp, true);
  setShown(win, false);
  setShown(lose, false);
  setShown(Rivival, true);
  setShown(popUpRight, false);
  setShown(popUpLeft, false);
  activelAnim = false;
}

void BattleUI::GameOver3() {
  setShown(popUp, true);
  setShown(win, false);
  setShown(lose, true);
  setShown(Rivival, false);
  setShown(popUpRight, true);
  setShown(popUpLeft, true);
  place(popUpLeft, kHalfEnd);
  place(popUpRight, -kHalfEnd);
}

Routine BattleUI::testAnimRight(float duration) {
  place(popUpLeft, -kHalfStart);
  place(popUpRight, kHalfStart);
  float timer = 0;
  for (;;) {
    timer += scene().time().delta();
    if (timer >= duration) break;
    float t = timer / duration;
    place(popUpRight, lerpf(kHalfStart, -kHalfEnd, t));
    place(popUpLeft, lerpf(-kHalfStart, kHalfEnd, t));
    co_await nextFrame();
  }
  place(popUpLeft, kHalfEnd);
  place(popUpRight, -kHalfEnd);
}

void BattleUI::FindLocalGetSeconChange() {
  if (Local* level = scene().findObjectOfType<Local>()) level->secondchange = true;
  if (LocalForSurvival* survival = scene().findObjectOfType<LocalForSurvival>())
    survival->secondchange = true;
  activelSecondChange = false;
}

void BattleUI::onPhysicsStep() {
  if (!activelSecondChange) {
    time = 5.5f;
    return;
  }
  time -= scene().time().fixedDelta();
  if (timeCanRivival) timeCanRivival->text = std::to_string(static_cast<int>(time));
  if (activelSecondChange && time <= 0) {
    FindLocalGetSeconChange();
    if (!activelSecondChange) GameOver2();
  }
}

void BattleUI::onUpdate() {
  // Countdown colour; outside (1, 5] it keeps the last one.
  if (!timeCanRivival) return;
  Color c;
  if (time > 4 && time <= 5)
    c = {0, 1, 0, 1};
  else if (time > 3 && time <= 4)
    c = {1, 1, 0, 1};
  else if (time > 2 && time <= 3)
    c = {1, 93.0f / 255.0f, 0, 1};
  else if (time > 1 && time <= 2)
    c = {1, 0, 0, 1};
  else
    return;
  timeCanRivival->color = c;
}

void BattleUI::hidePopUp() {
  setShown(popUp, false);
}

void BattleUI::addCoins() {
  if (coins) coins->Add(static_cast<int>(sumCoins));
  Log::info("sum coins Local: " + std::to_string(sumCoins));
}

void BattleUI::ressetAnim() {
  activelSecondChange = false;
  if (BtnRivival) BtnRivival->interactable = true;
  activelAnim = false;
  time = 5;
}

void BattleUI::UnEnableBtn() {
  if (BtnRivival) BtnRivival->interactable = false;
}

void BattleUI::activelChangeTest() {
  activelSecondChange = false;
}

}  // namespace hb
