/*
 * Moves quest progress between the assets in `quest` and the quest file, with entries matched by
 * id rather than position. Starting applies the file; a reset zeroes the assets, saves them and
 * loads the result back.
 */
#include "progression/QuestControllerUI.h"

#include "engine/core/Object.h"
#include "progression/Quest.h"
#include "progression/SaveSystem.h"

namespace hb {

HB_REGISTER(QuestControllerUI)

void QuestControllerUI::describe(Describe<QuestControllerUI>& d) {
  d.field("local", &QuestControllerUI::local)
      .field("prefab", &QuestControllerUI::prefab)
      .field("idCheck", &QuestControllerUI::idCheck)
      .field("quest", &QuestControllerUI::quest);
  d.method("SaveQuest", &QuestControllerUI::SaveQuest)
      .method("LoadQuest", &QuestControllerUI::LoadQuest)
      .method("ResetQuest", &QuestControllerUI::ResetQuest);
}

void QuestControllerUI::onStart() {
  LoadQuest();
}

void QuestControllerUI::SaveQuest() {
  SaveSystem::SaveQuest(*this);
}

void QuestControllerUI::LoadQuest() {
  // Tested first because SaveSystem::LoadQuest logs an error when the file is missing.
  if (!SaveSystem::fileExists(scene(), SaveSystem::kQuestFile)) return;
  auto data = SaveSystem::LoadQuest(scene());
  if (!data) return;
  for (Quest* q : quest) {
    if (!q) continue;
    for (const auto& e : data->Q) {
      // An entry with a null id matches no asset. The scan continues after a match, so the last
      // duplicate wins.
      if (!e.id || *e.id != q->id) continue;
      q->number = e.number;
      q->checkClaim = e.CheckClaim;
      q->checkReceived = e.CheckReceived;
    }
  }
}

void QuestControllerUI::ResetQuest() {
  for (Quest* q : quest) {
    if (!q) continue;
    q->number = 0;
    q->checkClaim = false;
    q->checkReceived = false;
  }
  SaveQuest();
  LoadQuest();
}

}  // namespace hb
