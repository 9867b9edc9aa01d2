/*
 * Turns each menu action into a row of show, hide or leave values that `apply` spreads over the
 * top-level screens, and adds the match and time-scale work that goes with it. Leaving a match
 * switches the screens first, then ends the match objects, then sets time running again. The
 * revival offer goes from `Reload2` through the video callback to `CompleteMethod`, which revives
 * the player or closes the offer with the defeat face. The pause flag is static, so it is shared
 * by the whole program and not kept per menu.
 */
#include "frontend/SettingMenuUI.h"

#include "ads/RewardedVideo.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Animator.h"
#include "frontend/BattleHud.h"
#include "frontend/LevelPlay.h"
#include "frontend/MatchVerdict.h"
#include "frontend/PvpPlay.h"
#include "frontend/SurvivalPlay.h"
#include "progression/SaveSystem.h"
#include "progression/SkinUI.h"
#include "progression/WeaponStoreUI.h"

namespace hb {

HB_REGISTER(SettingMenuUI)

void SettingMenuUI::describe(Describe<SettingMenuUI>& d) {
  d.field("HomeMenuUI", &SettingMenuUI::HomeMenuUI)
      .field("BattleUI", &SettingMenuUI::BattleUI)
      .field("BattleUIPVP", &SettingMenuUI::BattleUIPVP)
      .field("MainScreenUI", &SettingMenuUI::MainScreenUI)
      .field("LukySpinUI", &SettingMenuUI::LukySpinUI)
      .field("GameMenuUI", &SettingMenuUI::GameMenuUI)
      .field("popUp", &SettingMenuUI::popUp)
      .field("popUpPVP", &SettingMenuUI::popUpPVP)
      .field("battleUI", &SettingMenuUI::battleUI)
      .field("weaponStoreUI", &SettingMenuUI::weaponStoreUI)
      .field("skinUI", &SettingMenuUI::skinUI)
      .field("system", &SettingMenuUI::system)
      .field("test", &SettingMenuUI::test)
      .field("allBattleUI", &SettingMenuUI::allBattleUI);
  d.method("defaultUI", &SettingMenuUI::defaultUI)
      .method("Pause", &SettingMenuUI::Pause)
      .method("Resume", &SettingMenuUI::Resume)
      .method("checkPauseMenu", &SettingMenuUI::checkPauseMenu)
      .method("Home", &SettingMenuUI::Home)
      .method("HomeClone", &SettingMenuUI::HomeClone)
      .method("HomeCloneOnStore", &SettingMenuUI::HomeCloneOnStore)
      .method("ChoiceLevel", &SettingMenuUI::ChoiceLevel)
      .method("GamePlayUI", &SettingMenuUI::GamePlayUI)
      .method("GamePlayUIPVP", &SettingMenuUI::GamePlayUIPVP)
      .method("Reload", &SettingMenuUI::Reload)
      .method("Reload2", &SettingMenuUI::Reload2)
      .method("CompleteMethod", &SettingMenuUI::CompleteMethod)
      .method("NextLevel", &SettingMenuUI::NextLevel)
      .method("OpenScreen", &SettingMenuUI::OpenScreen)
      .method("ActivelLucky", &SettingMenuUI::ActivelLucky)
      .method("activelAnimatorHome", &SettingMenuUI::activelAnimatorHome)
      .method("activelClone", &SettingMenuUI::activelClone)
      .method("activelClone2", &SettingMenuUI::activelClone2);
  d.routine("CloneLuck", &SettingMenuUI::CloneLuck);
}

namespace {
constexpr int kShow = 1, kHide = 0, kLeave = -1;
constexpr float kLuckyDelay = 0.75f;

// An unset reference is skipped, so a row can be applied to a scene that lacks some of the
// screens.
void show(const Ref<Object>& o, int how) {
  if (o && how != kLeave) o->setActive(how == kShow);
}

// Switched off at once, then destroyed at the end of the frame: nothing finds the old match
// in what is left of the frame (a new one may start in it).
void end(Object& o) {
  o.setActive(false);
  o.scene()->destroy(&o);
}
}  // namespace

// The order matters: showing the main screen hides its siblings first, and the later lines then
// set the screens that have their own value in the row. The row {0, 0, 1, 0, 0, 0, -1} shows the
// main screen, hides the other screens and leaves the home layer as it was.
void SettingMenuUI::apply(const Screens& s) {
  show(BattleUI, s.battle);
  show(BattleUIPVP, s.battlePVP);
  show(MainScreenUI, s.main);
  if (s.main == kShow) showOnly(nullptr);
  show(LukySpinUI, s.spin);
  show(GameMenuUI, s.pause);
  show(popUp, s.popups);
  show(popUpPVP, s.popups);
  show(HomeMenuUI, s.home);
}

// The main screen is skipped, so the caller has to set it. `setActive` is called just where the
// state differs, which leaves a child already in the wanted state alone.
void SettingMenuUI::showOnly(Object* screen) {
  Object* home = HomeMenuUI.get();
  if (!home) return;
  for (const auto& c : home->children()) {
    Object* o = c.get();
    if (o == MainScreenUI.get()) continue;
    if (o->activeSelf() != (o == screen)) o->setActive(o == screen);
  }
}

// Searches the direct children of the home layer; when two share the name, the later one wins. The
// search ends before anything is switched, so an unknown name logs an error and leaves the current
// screen up.
void SettingMenuUI::OpenScreen(std::string name) {
  Object* home = HomeMenuUI.get();
  Object* screen = nullptr;
  if (home)
    for (const auto& c : home->children())
      if (c->name == name && c.get() != MainScreenUI.get()) screen = c.get();
  if (!screen) {
    Log::error("SettingMenuUI: no screen '" + name + "' beside the main screen");
    return;
  }
  show(HomeMenuUI, kShow);
  show(MainScreenUI, kHide);
  showOnly(screen);
}

// `defaultUI` has to come first: it hides the battle screen, and would undo `GamePlayUI` if it ran
// after it.
void SettingMenuUI::onStart() {
  defaultUI();
  if (!battleUI) battleUI = object().getComponentInChildren<BattleHud>(true);
  // A match started before the first frame (from the command line) keeps its battle screen.
  if (scene().findObjectOfType<LevelPlay>()) GamePlayUI();
}

// This row also shows the home layer, which the other rows leave as it is. Skins and weapons are
// loaded only when their file exists; otherwise both components keep what they have.
void SettingMenuUI::defaultUI() {
  apply({kHide, kHide, kShow, kHide, kHide, kHide, kShow});
  if (skinUI && SaveSystem::fileExists(scene(), SaveSystem::kSkinFile)) skinUI->LoadSkin();
  if (weaponStoreUI && SaveSystem::fileExists(scene(), SaveSystem::kWeaponFile))
    weaponStoreUI->Loadweapon();
}

// Tests the whole parent chain, so a battle screen under a hidden parent does not count as shown.
bool SettingMenuUI::battleShown() const {
  return BattleUI && BattleUI->activeInHierarchy();
}

// ---- pause ---------------------------------------------------------------------------------

void SettingMenuUI::Pause() {
  show(GameMenuUI, kShow);
  time().setScale(0);
  GameIsPaused = true;
}

void SettingMenuUI::Resume() {
  show(GameMenuUI, kHide);
  unpause();
}

// Scale and flag change together because `checkPauseMenu` decides by the flag alone. Hiding the
// pause menu is left to the caller.
void SettingMenuUI::unpause() {
  time().setScale(1);
  GameIsPaused = false;
}

void SettingMenuUI::checkPauseMenu() {
  if (GameIsPaused)
    Resume();
  else
    Pause();
}

// ---- leaving a match -----------------------------------------------------------------------

void SettingMenuUI::destroyMatches() {
  // The three kinds are looked up independently, so it does not matter which kind is running, or
  // whether one is.
  if (LevelPlay* level = scene().findObjectOfType<LevelPlay>()) end(level->object());
  if (PvpPlay* pvp = scene().findObjectOfType<PvpPlay>()) end(pvp->object());
  if (SurvivalPlay* survival = scene().findObjectOfType<SurvivalPlay>()) end(survival->object());
}

void SettingMenuUI::Home() {
  apply({kHide, kHide, kShow, kHide, kHide, kHide, kLeave});
  destroyMatches();
  // Leaving from the pause menu arrives here with time scale 0, which would otherwise carry over
  // to the main screen.
  unpause();
  activelAnimatorHome();
}

// Differs from `Home` in leaving the main screen's "open" parameter as it is. `NextLevel` falls
// back to this when no next level starts.
void SettingMenuUI::ChoiceLevel() {
  apply({kHide, kHide, kShow, kHide, kHide, kHide, kLeave});
  destroyMatches();
  unpause();
}

// Unlike `Home`, this does not call `destroyMatches`, so a match that still exists goes on at
// normal speed.
void SettingMenuUI::HomeClone() {
  apply({kHide, kHide, kShow, kHide, kHide, kHide, kLeave});
  unpause();
  activelAnimatorHome();
}

void SettingMenuUI::HomeCloneOnStore() {
  apply({kHide, kHide, kShow, kHide, kHide, kHide, kLeave});
  unpause();
  activelAnimatorHome();
}

// Only switches screens and starts no match. The home layer keeps its state; just the main screen
// inside it is hidden.
void SettingMenuUI::GamePlayUI() {
  apply({kShow, kHide, kHide, kHide, kHide, kHide, kLeave});
}

void SettingMenuUI::GamePlayUIPVP() {
  apply({kHide, kShow, kHide, kHide, kHide, kHide, kLeave});
}

// ---- restart, revival, next level ----------------------------------------------------------

void SettingMenuUI::Reload() {
  // Runs even without a level match; the popups are hidden only when there is a level to restart.
  unpause();
  if (LevelPlay* level = scene().findObjectOfType<LevelPlay>()) {
    show(popUp, kHide);
    show(popUpPVP, kHide);
    level->restartWave();
  }
}

void SettingMenuUI::Reload2() {
  if (RewardedVideo::available()) {
    // The video's outcome may arrive after this menu is gone, so the callback holds a `Ref` and
    // tests it before the call.
    Ref<SettingMenuUI> self(this);
    RewardedVideo::show([self](bool completed) {
      if (self) self->CompleteMethod(completed);
    });
    return;
  }
  if (allBattleUI) {
    // The countdown is stopped before the defeat face is shown. With its flag still set, the next
    // physics step of `BattleUI` would find the time used up and bring up the sliding defeat face
    // instead.
    allBattleUI->time = 0;
    allBattleUI->activelChangeTest();
    allBattleUI->GameOver3();
  }
}

// A video that was not completed ends like having no video: countdown stopped, defeat face at
// once. Only a completed one restores the time scale and revives the player.
void SettingMenuUI::CompleteMethod(bool completed) {
  if (!completed) {
    if (allBattleUI) {
      allBattleUI->time = 0;
      allBattleUI->activelChangeTest();
      allBattleUI->GameOver3();
    }
    return;
  }
  unpause();
  if (LevelPlay* level = scene().findObjectOfType<LevelPlay>()) {
    show(popUp, kHide);
    show(popUpPVP, kHide);
    level->revivePlayer();
  }
  // Without this the countdown would run on and show the defeat face over the revived player.
  if (allBattleUI) allBattleUI->activelChangeTest();
}

void SettingMenuUI::NextLevel() {
  LevelPlay* level = scene().findObjectOfType<LevelPlay>();
  // `played` stays false when there is no level match or `playNextLevel` returns false; both lead
  // to the level grid.
  bool played = level && level->playNextLevel([this] {
    unpause();
    show(popUp, kHide);
    show(popUpPVP, kHide);
  });
  if (!played) ChoiceLevel();
}

// ---- lucky spin and the main screen's animation --------------------------------------------

void SettingMenuUI::ActivelLucky() {
  startRoutine(CloneLuck());
}

Routine SettingMenuUI::CloneLuck() {
  co_await seconds(kLuckyDelay);
  // The main screen is hidden here, so `apply` does not go through its siblings; a screen opened
  // by `OpenScreen` is not closed by this row.
  apply({kHide, kHide, kHide, kShow, kHide, kHide, kLeave});
}

// With `how` 2 an "open" of true becomes false and the reverse; 1 writes true and 0 writes false.
// A missing main screen or Animator makes the call do nothing.
void SettingMenuUI::setOpen(int how) {
  if (!MainScreenUI) return;
  Animator* a = MainScreenUI->getComponent<Animator>();
  if (!a) return;
  a->SetBool("open", how == 2 ? !a->GetBool("open") : how == 1);
}

void SettingMenuUI::activelAnimatorHome() {
  setOpen(2);
}
void SettingMenuUI::activelClone() {
  setOpen(0);
}
void SettingMenuUI::activelClone2() {
  setOpen(1);
}

}  // namespace hb
