#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Object;
class BattleHud;
class MatchVerdict;
class WeaponStoreUI;
class SkinUI;

/// The in-game menu, on the root of the user interface: the one place that switches the
/// top-level screens (home, battle screens, lucky spin, pause menu, popups), pauses and resumes
/// through the time scale, leaves a match for the home screen or the level grid, restarts the
/// running match, plays the next level, and runs the revival video of the revival offer.
///
/// Screens set by each operation (show / hide; "-" leaves it):
///   operation                       battle  two-player  main  spin  pause  popups  home layer
///   defaultUI                       hide    hide        show  hide  hide   hide    show
///   Home, HomeClone*, ChoiceLevel   hide    hide        show  hide  hide   hide    -
///   GamePlayUI                      show    hide        hide  hide  hide   hide    -
///   GamePlayUIPVP                   hide    show        hide  hide  hide   hide    -
///   CloneLuck (after 0.75 s)        hide    hide        hide  show  hide   hide    -
///   Pause / Resume                  -       -           -     -     show/hide -    -
///   OpenScreen(name)                -       -           hide  -     -      -       -
/// The screens reached from the main screen (the store...) are its siblings in the home layer:
/// OpenScreen shows one of them in its place, and every operation that shows the main screen
/// hides them.
/// Every operation that sets the time scale to 1 also clears GameIsPaused, so the pause
/// toggle always matches the pause menu.
class SettingMenuUI : public Component {
  HB_COMPONENT(SettingMenuUI)
 public:
  /// The home menu layer; shown at start.
  Ref<Object> HomeMenuUI;
  /// The single-player battle screen (carries the BattleUI component).
  Ref<Object> BattleUI;
  /// The two-player battle screen.
  Ref<Object> BattleUIPVP;
  /// The main screen (for now the level grid); may have an Animator with the bool "open".
  Ref<Object> MainScreenUI;
  Ref<Object> LukySpinUI;
  /// The pause menu.
  Ref<Object> GameMenuUI;
  /// The popups of the single-player and two-player screens.
  Ref<Object> popUp;
  Ref<Object> popUpPVP;
  /// Found among the children at start; not read afterwards.
  Ref<BattleHud> battleUI;
  /// Used at start to load the saved weapons and costumes.
  Ref<WeaponStoreUI> weaponStoreUI;
  Ref<SkinUI> skinUI;
  /// Not read.
  Ref<MatchVerdict> system;
  Ref<BattleHud> test;
  /// The battle HUD whose revival offer this menu serves.
  Ref<BattleHud> allBattleUI;
  /// The pause menu is open and the time scale is 0.
  static inline bool GameIsPaused = false;

  /// The start-up screen set, and the saved weapons and costumes loaded again.
  void defaultUI();
  void Pause();
  void Resume();
  /// Resume() when paused, else Pause() (Escape and the controller's Start button).
  void checkPauseMenu();
  /// Leaves any match for the home screen.
  void Home();
  /// To the home screen with the level choice; no match is touched.
  void HomeClone();
  /// To the home screen with the store's offers; no match is touched.
  void HomeCloneOnStore();
  /// Leaves any match for the level grid.
  void ChoiceLevel();
  /// Shows the single-player battle screen.
  void GamePlayUI();
  /// Shows the two-player battle screen.
  void GamePlayUIPVP();
  /// Restarts the running level match.
  void Reload();
  /// The revival offer's button: plays the revival video, or shows the defeat face at once
  /// when there is none.
  void Reload2();
  /// Outcome of the revival video.
  void CompleteMethod(bool completed);
  /// Leaves the running level match for the level after it, when that level's tier is open;
  /// otherwise for the level grid.
  void NextLevel();
  /// Shows the screen `name` of the home layer (a sibling of the main screen) in the main
  /// screen's place.
  void OpenScreen(std::string name);
  /// Opens the lucky-spin screen after 0.75 s of scaled time.
  void ActivelLucky();
  Routine CloneLuck();
  /// Toggle, clear or set the main screen's "open" parameter.
  void activelAnimatorHome();
  void activelClone();
  void activelClone2();

  /// Whether the single-player battle screen is shown.
  bool battleShown() const;

  void onStart() override;

 private:
  struct Screens {
    int battle, battlePVP, main, spin, pause, popups, home;  // 1 show, 0 hide, -1 leave
  };
  void apply(const Screens& s);
  /// Shows `screen` (null: none) of the main screen's siblings and hides the others.
  void showOnly(Object* screen);
  void unpause();
  /// Ends every running match: level, two-player and survival.
  void destroyMatches();
  void setOpen(int how);  // 0 clear, 1 set, 2 toggle
};

}  // namespace hb
