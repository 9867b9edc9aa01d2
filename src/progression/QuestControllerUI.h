#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Object;
class Quest;

/// The quest panel: owner of every quest asset and of "/Quest.dat". (Slots and claiming come
/// with the quest screen itself.)
class QuestControllerUI : public Component {
  HB_COMPONENT(QuestControllerUI)
 public:
  /// The list node under which slots are created, and the slot template.
  Ref<Object> local;
  Ref<Object> prefab;
  /// Not used.
  std::string idCheck;
  /// Every quest asset; also the order of the quest file.
  std::vector<Quest*> quest;

  /// Writes "/Quest.dat" from `quest`.
  void SaveQuest();
  /// Applies "/Quest.dat" to the quest assets; `nowDay` is never applied.
  void LoadQuest();
  /// Every quest back to 0, not claimable, not received; saves and applies the file again.
  void ResetQuest();

  void onStart() override;
};

}  // namespace hb
