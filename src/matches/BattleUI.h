#pragma once
#include "engine/core/Ref.h"
#include "frontend/BattleHud.h"

namespace hb {

class RectTransform;
class Text;
class Button;
class Image;
class Local;
class SystemDamage;
class Coins;

/// The battle screen of the single-player matches: the end-of-match popup with its faces
/// (revival offer with a countdown, defeat, defeat at once, victory), the revival countdown,
/// the payout of the match's coins and the cooldown face of the weapon-skill button. The
/// damage system calls the faces; the match controller fills the texts and writes the coin
/// total. Showing the screen takes the bottom banner down; hiding it puts the banner back.
///
/// A match pays its coins once. Several face buttons call `addCoins`, so the HUD remembers the
/// match it paid for: the running level or survival controller, which a restart replaces with
/// a new one. Showing the battle screen again also starts a new match.
class BattleUI : public BattleHud {
  HB_COMPONENT(BattleUI)
 public:
  /// The popup that holds the faces.
  Ref<Object> popUp;
  /// The two halves of the popup; their anchored positions slide in.
  Ref<RectTransform> popUpRight;
  Ref<RectTransform> popUpLeft;
  /// Victory face.
  Ref<Object> win;
  Ref<Text> VKill;
  Ref<Text> VHeadshots;
  Ref<Text> VCombo;
  Ref<Text> VCoins;
  Ref<Button> VBtnHome;
  Ref<Button> VBtnReload;
  Ref<Button> VBtnNext;
  /// The 1-, 2- and 3-star pictures of the victory face.
  Ref<Object> starV1;
  Ref<Object> starV2;
  Ref<Object> starV3;
  /// Revival-offer face.
  Ref<Object> Rivival;
  /// Defeat face.
  Ref<Object> lose;
  Ref<Text> LKill;
  Ref<Text> LHeadshots;
  Ref<Text> LCombo;
  Ref<Text> LCoins;
  Ref<Button> LBtnHome;
  Ref<Button> LBtnReload;
  Ref<Button> BtnRivival;
  /// The countdown number of the revival offer.
  Ref<Text> timeCanRivival;
  Ref<Button> rate;
  Ref<Button> store;
  Ref<Local> local;
  /// The match's coin total, written every frame by the match controller.
  float sumCoins = 0;
  /// The wallet the match's coins are paid into (the scene's one wallet when not set).
  Ref<Coins> coins;
  Ref<SystemDamage> system;
  /// The weapon-skill button's face in the right- and left-handed layouts, driven together.
  Ref<Image> btnFireCloneRight;
  Ref<Image> btnFireCloneLeft;
  /// Cooldown of the player's held weapon skill, seconds (0 with no weapon), copied from the
  /// damage system each frame.
  float timeCDP1 = 0;
  /// The skill button is ready.
  bool activel = true;
  /// The revival countdown is running.
  bool activelSecondChange = false;
  /// Blink phase of the ready skill button: each whole step is one third of a second.
  float number = 0;
  /// The slide-in of the result popup has been started.
  bool activelAnim = false;

  /// Victory face (the damage system calls it every frame while the match is won).
  void GameWin();
  /// Revival offer; starts the countdown unless it runs already.
  void GameOver();
  /// Defeat face with the slide-in.
  void GameOver2();
  /// Defeat face at once, without the slide-in.
  void GameOver3() override;
  /// Marks the second chance used on the running single-player match and stops the countdown.
  void FindLocalGetSeconChange();
  Routine testAnimRight(float duration);
  void hidePopUp();
  /// Pays the match's coins, truncated toward zero, into the wallet; once per match.
  void addCoins();
  /// The skill button was pressed: with a weapon held and the button ready, the face empties
  /// and fills again over the weapon's cooldown.
  void activelBtnClone();
  /// Fills both skill faces from `start` to `end` over `duration`; the button is then ready.
  Routine test(float start, float end, float duration);
  void ressetAnim();
  void UnEnableBtn();
  void activelChangeTest() override;

  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  void onUpdate() override;
  void onPhysicsStep() override;

 private:
  void showFace(bool victory);
  void setFill(float fill);
  /// Both skill faces red, with this opacity.
  void setRed(float alpha);
  /// The running level or survival match controller, or null.
  Component* runningMatch() const;

  /// Whether `addCoins` has paid since the screen was shown, and for which match.
  bool paid_ = false;
  Ref<Component> paidMatch_;
};

}  // namespace hb
