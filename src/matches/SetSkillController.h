#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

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
class SetSkillController : public Component {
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
  /// The weapon-skill button and the throw/pick-up button.
  Ref<Button> skill;
  Ref<Button> thowAndPick;
  Ref<Button> spell1;
  Ref<Text> amount1;
  Ref<Button> spell2;
  Ref<Text> amount2;
  Ref<Button> spell3;
  Ref<Text> amount3;
  Ref<Button> spell4;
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
  /// The fighter whose powers these buttons fire; set by the fighter when it binds them.
  Ref<PlayerManager> player;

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
