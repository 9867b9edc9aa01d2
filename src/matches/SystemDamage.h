#pragma once
#include "engine/core/Ref.h"
#include "fighters/DamageRelay.h"

namespace hb {

class StarController;
class BattleUI;
class QuestControllerUI;
class Quest;

/// The battle scene's one damage system, shared by every match. Fighters relay their current
/// damage numbers through it (each side writes its own and reads the other's), it holds the
/// match verdict flags and turns them into the end-of-match popup of the battle HUD, and it
/// times the player's power blast.
class SystemDamage : public DamageRelay {
  HB_COMPONENT(SystemDamage)
 public:
  /// Seconds from reaching the kill quota to the victory.
  float timeDelayWin = 1;
  /// The level is cleared (copied from the match controller): the victory flag.
  bool trueDeathAllEnemy = false;
  /// State flags for inspection; nothing reads them.
  bool victory = false;
  bool loser = false;
  /// The second chance is used (copied from the match controller).
  bool secondChange = false;
  Ref<StarController> StarC;
  Ref<BattleUI> battleUI;
  /// Combo window, seconds: a hit within this time of the previous one extends the combo.
  float timeCombo = 3;
  Ref<QuestControllerUI> QuestController;
  /// Counts won levels.
  Quest* quest = nullptr;
  /// The damage system registered first; empties when it is destroyed.
  static inline Ref<SystemDamage> instance;

  /// Clears the defeat and victory flags. The controls that leave or restart a match and the
  /// revival control call it; otherwise the next match would show the old popup.
  void hidePopUp();
  void gameOver();
  void Victory();
  Routine wait();

  void onCreate() override;
  void onUpdate() override;
};

}  // namespace hb
