/*
 * Runs the result popup, the revival countdown, the coin payout and the skill button's face from a
 * few flags that `onEnable` resets at each showing. `activelAnim` lets the result faces be called
 * repeatedly while the slide-in starts once, `activelSecondChange` makes the physics step count
 * down, and `activel` separates the blinking ready button from one being refilled by a routine.
 * When the countdown ends, the match and the damage system are told that the chance is used before
 * the defeat face appears.
 */
#include "matches/BattleUI.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "ads/Banner.h"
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
  d.base<BattleHud>()
      .field("popUp", &BattleUI::popUp)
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
      .method("activelBtnClone", &BattleUI::activelBtnClone)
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

// The coin total as a whole number of coins, toward zero; a total past the int range pays
// the most it can instead of being undefined.
int wholeCoins(float sum) {
  // NaN fails both limit comparisons below and would reach the cast, so it is caught first.
  if (std::isnan(sum)) return 0;
  // The largest int is exact in a double, while a float would round it up to 2147483648. The
  // comparisons must precede the cast, which is undefined outside the int range. 12.9 gives 12 and
  // -12.9 gives -12.
  double t = std::trunc(static_cast<double>(sum));
  if (t >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (t <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(t);
}

// Shortest form that reads back the same: 12.9 logs as "12.9", 40 as "40".
std::string plain(float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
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
  setFill(1);
  // A new showing of the screen is a new match: its coins are still to be paid.
  paid_ = false;
  paidMatch_.reset();
  Banner::hide();
}

void BattleUI::onDisable() {
  Banner::display();
  Log::info("show banner");
}

// The faces are set again on each call, but the slide-in starts only while `activelAnim` is false,
// as it is after `onEnable`, `GameOver` or `ressetAnim`.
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
  // Repeated calls while the offer is up must not refill the time, or the countdown would never
  // end.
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
  // Lets the result face that follows the offer slide in anew.
  activelAnim = false;
}

void BattleUI::GameOver3() {
  setShown(popUp, true);
  setShown(win, false);
  setShown(lose, true);
  setShown(Rivival, false);
  setShown(popUpRight, true);
  setShown(popUpLeft, true);
  // These are the positions where `testAnimRight` ends, so the popup looks as it does after a
  // finished slide.
  place(popUpLeft, kHalfEnd);
  place(popUpRight, -kHalfEnd);
}

// Both halves move in mirror image: with a duration of 0.5, after 0.125 s `t` is 0.25, which puts
// the right half at 114 and the left at -114. The loop leaves before `t` reaches 1, so the last
// two lines set the exact end positions.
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
  Local* level = scene().findObjectOfType<Local>();
  LocalForSurvival* survival = scene().findObjectOfType<LocalForSurvival>();
  if (level) level->secondchange = true;
  if (survival) survival->secondchange = true;
  activelSecondChange = false;
  // The match hands the used chance to the damage system in its own update, which may come
  // after the damage system's in this frame: told now, the damage system does not offer the
  // revival once more (restarting the countdown under the defeat face).
  SystemDamage* damage = system ? system.get() : SystemDamage::instance.get();
  if (damage && (level || survival)) damage->secondChange = true;
}

void BattleUI::onPhysicsStep() {
  if (!activelSecondChange) {
    // Keeps the time full while no offer is up.
    time = 5.5f;
    return;
  }
  time -= scene().time().fixedDelta();
  // The cast drops the fraction: 5.5 shows as 5, and the last second shows as 0.
  if (timeCanRivival) timeCanRivival->text = std::to_string(static_cast<int>(time));
  if (activelSecondChange && time <= 0) {
    FindLocalGetSeconChange();
    // `FindLocalGetSeconChange` has just cleared the flag, so the defeat face is called once and
    // the next step takes the early return.
    if (!activelSecondChange) GameOver2();
  }
}

void BattleUI::onUpdate() {
  // The cooldown follows the held weapon; with no damage system it keeps the last one.
  if (system) timeCDP1 = system->timeP1;
  if (activel) {
    // The phase grows by 3 a second and its whole part picks the opacity: 0 to 1 is visible, 1 to
    // 2 is clear, so a full blink takes two thirds of a second.
    number += 3 * scene().time().delta();
    setRed(static_cast<long long>(number) % 2 == 0 ? 1.0f : 0.0f);
  }

  // Countdown colour; outside (1, 5] it keeps the last one.
  if (!timeCanRivival) return;
  // Each range includes its upper bound, so exactly 4 is already yellow. A fresh 5.5 keeps the
  // previous colour until the time has dropped to 5.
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

void BattleUI::setFill(float fill) {
  if (btnFireCloneRight) btnFireCloneRight->fillAmount = fill;
  if (btnFireCloneLeft) btnFireCloneLeft->fillAmount = fill;
}

void BattleUI::setRed(float alpha) {
  if (btnFireCloneRight) btnFireCloneRight->color = {1, 0, 0, alpha};
  if (btnFireCloneLeft) btnFireCloneLeft->color = {1, 0, 0, alpha};
}

void BattleUI::activelBtnClone() {
  if (timeCDP1 == 0 || !activel) return;
  // Cleared before the routine starts, which stops the blinking and makes further presses do
  // nothing until the refill is done.
  activel = false;
  setFill(0);
  // The blink may have left the face transparent, and the refill would then not be seen.
  setRed(1);
  startRoutine(test(0, 1, timeCDP1));
}

// The duration is fixed at the press, so a weapon change during the refill does not alter it.
// After 1 s of a 4 s cooldown the fill is 0.25; a duration of zero or less skips the loop, and
// with it the division, and ends full.
Routine BattleUI::test(float start, float end, float duration) {
  float timer = 0;
  while (timer < duration) {
    setFill(lerpf(start, end, timer / duration));
    co_await nextFrame();
    timer += scene().time().delta();
  }
  setFill(end);
  activel = true;
}

// A level controller is preferred over a survival one. Both the component and its object are
// tested, since either may be marked destroyed while the search still returns it.
Component* BattleUI::runningMatch() const {
  // A match being torn down by a restart is no longer the running one.
  auto live = [](Component* c) { return c && !c->destroyed() && !c->object().destroyed(); };
  for (Local* l : scene().findObjectsOfType<Local>())
    if (live(l)) return l;
  for (LocalForSurvival* s : scene().findObjectsOfType<LocalForSurvival>())
    if (live(s)) return s;
  return nullptr;
}

void BattleUI::addCoins() {
  Component* match = runningMatch();
  // The flag is needed beside the match: with no match running, null would equal the empty
  // `paidMatch_`, and the first payout would be refused.
  if (paid_ && paidMatch_.get() == match) {
    Log::info("coins of this match already paid");
    return;
  }
  Coins* wallet = coins ? coins.get() : scene().findObjectOfType<Coins>();
  // Returns before the match is marked as paid, so a later call can still pay it.
  if (!wallet) {
    Log::error("no coin wallet for the match's coins");
    return;
  }
  wallet->Add(wholeCoins(sumCoins));
  Log::info("sum coins Local: " + plain(sumCoins));
  paid_ = true;
  paidMatch_ = match;
}

void BattleUI::hidePopUp() {
  setShown(popUp, false);
}

// Also makes the revival button usable again after `UnEnableBtn`.
void BattleUI::ressetAnim() {
  activelSecondChange = false;
  if (BtnRivival) BtnRivival->interactable = true;
  activelAnim = false;
  time = 5;
}

void BattleUI::UnEnableBtn() {
  if (BtnRivival) BtnRivival->interactable = false;
}

// Stops the countdown without changing the visible face; the next physics step then refills the
// time.
void BattleUI::activelChangeTest() {
  activelSecondChange = false;
}

}  // namespace hb
