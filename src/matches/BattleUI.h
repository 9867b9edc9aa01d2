#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class RectTransform;
class Text;
class Button;
class Image;
class Local;
class SystemDamage;
class Coins;

/// The battle screen of the single-player matches: the end-of-match popup with its faces
/// (revival offer with a countdown, defeat, defeat at once, victory) and the revival
/// countdown. The damage system calls the faces; the match controller fills the texts and
/// writes the coin total.
///
/// Not here yet: the skill button's cooldown face, which comes with the weapon skills.
class BattleUI : public Component {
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
  /// Revival countdown, seconds.
  float time = 5;
  Ref<Button> rate;
  Ref<Button> store;
  Ref<Local> local;
  /// The match's coin total, written every frame by the match controller.
  float sumCoins = 0;
  /// The wallet the match's coins are paid into.
  Ref<Coins> coins;
  Ref<SystemDamage> system;
  Ref<Image> btnFireCloneRight;
  Ref<Image> btnFireCloneLeft;
  float timeCDP1 = 0;
  /// The skill button is ready.
  bool activel = true;
  /// The revival countdown is running.
  bool activelSecondChange = false;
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
  void GameOver3();
  /// Marks the second chance used on the running single-player match and stops the countdown.
  void FindLocalGetSeconChange();
  Routine testAnimRight(float duration);
  void hidePopUp();
  /// Pays the match's coins (sumCoins, truncated) into the wallet.
  void addCoins();
  void ressetAnim();
  void UnEnableBtn();
  void activelChangeTest();

  void onEnable() override;
  void onStart() override;
  void onUpdate() override;
  void onPhysicsStep() override;

 private:
  void showFace(bool victory);
};

}  // namespace hb
