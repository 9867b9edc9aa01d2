#include "matches/CheckPhase.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "matches/Phase.h"
#include "matches/StarController.h"

namespace hb {

HB_REGISTER(CheckPhase)

void CheckPhase::describe(Describe<CheckPhase>& d) {
  d.field("Begin", &CheckPhase::Begin)
      .field("Inter", &CheckPhase::Inter)
      .field("Advan", &CheckPhase::Advan)
      .field("Expert", &CheckPhase::Expert)
      .field("Master", &CheckPhase::Master)
      .field("star", &CheckPhase::star)
      .field("conditionStar", &CheckPhase::conditionStar)
      .field("sumStar", &CheckPhase::sumStar)
      .field("backMode", &CheckPhase::backMode)
      .field("nextMode", &CheckPhase::nextMode)
      .field("activeUnlock", &CheckPhase::activeUnlock)
      .field("checkCondition", &CheckPhase::checkCondition)
      .field("checkCondition2", &CheckPhase::checkCondition2)
      .field("phase", &CheckPhase::phase)
      .field("phaseClone", &CheckPhase::phaseClone);
  d.method("checkLockWave", &CheckPhase::checkLockWave)
      .method("ButtonLeft", &CheckPhase::ButtonLeft)
      .method("ButtonRight", &CheckPhase::ButtonRight);
}

namespace {
constexpr size_t kLevelsPerPage = 9;
}

void CheckPhase::collectButtons() {
  if (!phase.empty()) return;
  for (Phase* p : object().getComponentsInChildren<Phase>(true)) phase.emplace_back(p);
}

void CheckPhase::onCreate() {
  // Collected here already, so that the next page can count this one's stars before this
  // page has ever been shown.
  collectButtons();
  checkLockWave();
}

void CheckPhase::onStart() {
  collectButtons();
}

void CheckPhase::onPhysicsStep() {
  checkLockWave();
}

int CheckPhase::countStars() {
  collectButtons();
  int sum = 0;
  for (size_t i = 0; i < phase.size() && i < kLevelsPerPage; ++i)
    if (phase[i]) sum += phase[i]->IsStar;
  sumStar = sum;
  return sum;
}

void CheckPhase::checkLockWave() {
  if (!phaseClone) {
    activeUnlock = true;
    return;
  }
  // Counted afresh: the previous page is usually not shown, so its own count may be old.
  activeUnlock = phaseClone->countStars() >= phaseClone->conditionStar;
}

void CheckPhase::onUpdate() {
  countStars();
  if (checkCondition)
    checkCondition->text = std::to_string(sumStar) + " / " + std::to_string(conditionStar);
  if (checkCondition2) checkCondition2->text = std::to_string(conditionStar);
  // Next-level marks: the page's first level and every level right after a cleared one.
  // A mark is never taken from a level that is not cleared; cleared levels drop theirs.
  for (size_t i = 0; i < phase.size() && i < kLevelsPerPage; ++i) {
    if (!phase[i]) continue;
    if (i == 0 || (phase[i - 1] && phase[i - 1]->checkClear)) phase[i]->checkNext = true;
  }
}

StarController* CheckPhase::keeper() const {
  return star ? star.get() : object().getComponentInParent<StarController>();
}

void CheckPhase::ButtonLeft() {
  StarController* k = keeper();
  if (!k) return;
  if (Inter)
    k->OnBeginner();
  else if (Advan)
    k->Intermediate();
  else if (Expert)
    k->Advance();
  else if (Master)
    k->Expert();
}

void CheckPhase::ButtonRight() {
  StarController* k = keeper();
  if (!k) return;
  if (Begin)
    k->Intermediate();
  else if (Inter)
    k->Advance();
  else if (Advan)
    k->Expert();
  else if (Expert)
    k->Master_();
}

}  // namespace hb
