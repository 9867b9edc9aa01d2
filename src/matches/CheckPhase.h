#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Object;
class Text;
class Phase;
class StarController;

/// A tier page of the level grid: adds up the stars of its nine levels, shows them against the
/// condition that opens the next tier, decides whether its own levels are open (the tier before
/// it must hold enough stars), marks the levels that are next to play, and turns to the
/// neighbouring tier with its arrow buttons.
class CheckPhase : public Component {
  HB_COMPONENT(CheckPhase)
 public:
  /// Which tier this page is (exactly one set).
  bool Begin = false, Inter = false, Advan = false, Expert = false, Master = false;
  /// The star keeper.
  Ref<StarController> star;
  /// Stars this page must hold to open the next tier. A page counts nine levels of at most
  /// three stars, so anything above 27 keeps the next tier closed for good.
  int conditionStar = 30;
  /// Stars held on this page.
  int sumStar = 0;
  /// Not used.
  Ref<Object> backMode, nextMode;
  /// This tier is open.
  bool activeUnlock = false;
  /// Shows "sumStar / conditionStar".
  Ref<Text> checkCondition;
  /// Shows conditionStar.
  Ref<Text> checkCondition2;
  /// The page's level buttons, collected at start; only the first nine count.
  std::vector<Ref<Phase>> phase;
  /// The previous tier's page; unset on the first tier.
  Ref<CheckPhase> phaseClone;

  /// activeUnlock: true on the first tier, else whether the previous page holds its condition.
  void checkLockWave();
  /// sumStar from the page's first nine buttons (also when the page is not shown).
  int countStars();
  void ButtonLeft();
  void ButtonRight();

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onPhysicsStep() override;

 private:
  void collectButtons();
  StarController* keeper() const;
};

}  // namespace hb
