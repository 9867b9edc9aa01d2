/*
 * Keeps star counts in step between the level buttons, the entries of `Phase` and the star file.
 * Loading sets buttons and entries from the file, check copies the buttons into the entries on
 * each update, and saving works from the entries. Position in the list is what ties a stored value
 * to its level, so reordering entries would give old files' stars to other levels. The tier
 * methods all go through showTier, which switches pages and dots together.
 */
#include "matches/StarController.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "matches/Phase.h"
#include "progression/SaveSystem.h"
#include "progression/StoredPrefs.h"
#include "progression/WeaponStoreUI.h"

namespace hb {

HB_REGISTER(StarController)

void StarController::describe(Describe<StarController>& d) {
  d.base<SaveFileOwner>()
      .field("Phase", &StarController::Phase)
      .field("Beginner", &StarController::Beginner)
      .field("Inter", &StarController::Inter)
      .field("Advan", &StarController::Advan)
      .field("Exper", &StarController::Exper)
      .field("Master", &StarController::Master)
      .field("dot1", &StarController::dot1)
      .field("dot2", &StarController::dot2)
      .field("dot3", &StarController::dot3)
      .field("dot4", &StarController::dot4)
      .field("dot5", &StarController::dot5)
      .field("sumMapClear", &StarController::sumMapClear)
      .field("AllWeapon", &StarController::AllWeapon);
  d.method("LoadStar", &StarController::LoadStar)
      .method("SaveStar", &StarController::SaveStar)
      .method("check", &StarController::check)
      .method("testAllMapClear", &StarController::testAllMapClear)
      .method("OnBeginner", &StarController::OnBeginner)
      .method("Intermediate", &StarController::Intermediate)
      .method("Advance", &StarController::Advance)
      .method("Expert", &StarController::Expert)
      .method("Master_", &StarController::Master_);
}

void StarController::onCreate() {
  LoadStar();
}

void StarController::onStart() {
  LoadStar();
  // Opens on the first tier, whichever page the scene left active.
  OnBeginner();
}

void StarController::onUpdate() {
  check();
}

void StarController::LoadStar() {
  // With no file, or one that yields no data, buttons and entries keep their present values.
  if (!SaveSystem::fileExists(scene(), SaveSystem::kStarFile)) return;
  auto data = SaveSystem::loadStar(scene());
  if (!data) return;
  // A shorter list leaves the later levels as they are; extra values have no level.
  size_t n = std::min(Phase.size(), data->Star.size());
  for (size_t i = 0; i < n; ++i) {
    // An entry without a button is skipped but still uses up its index, so later values stay with
    // their levels.
    if (!Phase[i].phase) continue;
    Phase[i].phase->IsStar = data->Star[i];
    Phase[i].phase->checkClear = data->Star[i] > 0;
    // Keep the entry in step with its button, so that a save before the next check()
    // writes what was just loaded rather than stale zeros.
    Phase[i].Star = data->Star[i];
  }
}

saves::StarData StarController::starRecord() const {
  saves::StarData data;
  // Entries without a button are written too, which keeps the positions LoadStar relies on.
  for (const auto& entry : Phase) data.Star.push_back(entry.Star);
  return data;
}

void StarController::SaveStar() {
  SaveSystem::SaveStar(scene(), *this);
}

void StarController::check() {
  // Copies one way only, from button to entry. An entry without a button keeps its value.
  for (auto& entry : Phase)
    if (entry.phase) entry.Star = entry.phase->IsStar;
}

void StarController::testAllMapClear() {
  int count = 0;
  for (auto& entry : Phase)
    if (entry.phase && entry.phase->checkClear) ++count;
  // Compared with the last recorded count, which starts at 0: with no level cleared nothing is
  // stored, and with four cleared the first call stores 4. A lower count is a change as well.
  if (count == sumMapClear) return;
  // Stored before the weapon check, so that the check can work with the new count.
  StoredPrefs::level.set(scene(), count);
  if (AllWeapon) AllWeapon->CheckWeaponByLevel();
  Log::info("Number map Clear :" + std::to_string(count));
  sumMapClear = count;
}

Object* StarController::page(int tier) const {
  // This order defines the tier numbers 0 to 4, and the dots in showTier must follow it.
  const Ref<Object>* pages[] = {&Beginner, &Inter, &Advan, &Exper, &Master};
  return tier >= 0 && tier < 5 ? pages[tier]->get() : nullptr;
}

void StarController::showTier(int tier) {
  const Ref<Image>* dots[] = {&dot1, &dot2, &dot3, &dot4, &dot5};
  for (int i = 0; i < 5; ++i) {
    // A tier outside 0 to 4 matches no page, so all pages are hidden and all dots dimmed.
    if (Object* p = page(i)) p->setActive(i == tier);
    if (Image* dot = dots[i]->get()) dot->color = {1, 1, 1, i == tier ? 1.0f : 0.47f};
  }
}

int StarController::shownTier() const {
  for (int i = 0; i < 5; ++i)
    if (Object* p = page(i); p && p->activeSelf()) return i;
  return -1;
}

// The type is written with its namespace because the member `Phase` hides the class name here. The
// third entry's button gives 3, which leaves 0 free to mean "not in the list".
int StarController::levelNumber(const ::hb::Phase* button) const {
  for (size_t i = 0; i < Phase.size(); ++i)
    if (Phase[i].phase.get() == button) return static_cast<int>(i) + 1;
  return 0;
}

void StarController::OnBeginner() {
  showTier(0);
}
void StarController::Intermediate() {
  showTier(1);
}
void StarController::Advance() {
  showTier(2);
}
void StarController::Expert() {
  showTier(3);
}
void StarController::Master_() {
  showTier(4);
}

}  // namespace hb
