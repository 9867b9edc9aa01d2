#pragma once
#include "engine/core/Ref.h"
#include "fighters/ControlPanel.h"

namespace hb {

class Button;
class Image;
class Text;
class Power;
class Quest;
class PowerUI;
class QuestControllerUI;
class PlayerManager;

/// One power-button panel of the battle screen (right- or left-handed layout): shows how many
/// uses of each power are left in this match and spends one when its button is pressed. The
/// power's effect itself is bound to the same buttons by the player fighter.
///
/// A use is spent only when it can take effect: the power is owned, uses are left in this
/// showing, and the fighter that bound the buttons is alive (a dead fighter's power does
/// nothing, so spending it would lose it for nothing).
class SetSkillController : public ControlPanel {
  HB_COMPONENT(SetSkillController)
 public:
  /// The power screen and the quest screen, whose files are written after each use.
  Ref<PowerUI> powerUI;
  Ref<QuestControllerUI> questControllerUI;
  /// Counts spells used.
  Quest* questSpell = nullptr;
  Power* pow1 = nullptr;
  Power* pow2 = nullptr;
  Power* pow3 = nullptr;
  Power* pow4 = nullptr;
  Ref<Text> amount1;
  Ref<Text> amount2;
  Ref<Text> amount3;
  Ref<Text> amount4;
  /// The icons on the four power buttons, drawn from the powers' own icons.
  Ref<Image> icon1;
  Ref<Image> icon2;
  Ref<Image> icon3;
  Ref<Image> icon4;
  /// Uses of each power still offered in this match (0 to 10 per showing of the screen).
  int cloneSpeel1 = 0;
  int cloneSpeel2 = 0;
  int cloneSpeel3 = 0;
  int cloneSpeel4 = 0;

  void consumePow1();
  void consumePow2();
  void consumePow3();
  void consumePow4();

  void onEnable() override;
  void onUpdate() override;

 private:
  void consume(Power* pow, int& count);
  /// Writes the counts and icons and enables the buttons that have uses left.
  void refresh();
};

}  // namespace hb
