/*
 * Shows a level button's state on each physics step, and starts, restarts or revives the match
 * behind it. A start runs through startLevel, which switches to the battle screen, copies the
 * level template, links the match to this button and places a copy of the player. Results come
 * back through Save and Save2, which bring the keeper's entries up to date before the file is
 * written. The running match is not stored here but looked up in the scene each time it is needed.
 */
#include "matches/Phase.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "fighters/AI.h"
#include "fighters/PlayerManager.h"
#include "frontend/SettingMenuUI.h"
#include "matches/CheckPhase.h"
#include "matches/Local.h"
#include "matches/StarController.h"

namespace hb {

HB_REGISTER(Phase)

void Phase::describe(Describe<Phase>& d) {
  d.field("StarC", &Phase::StarC)
      .field("IsStar", &Phase::IsStar)
      .field("IsStarClone", &Phase::IsStarClone)
      .field("checkClear", &Phase::checkClear)
      .field("starGold", &Phase::starGold)
      .field("starSilve", &Phase::starSilve)
      .field("Phase1", &Phase::Phase1)
      .field("Phase2", &Phase::Phase2)
      .field("Phase3", &Phase::Phase3)
      .field("Phase4", &Phase::Phase4)
      .field("star1", &Phase::star1)
      .field("star2", &Phase::star2)
      .field("star3", &Phase::star3)
      .field("text", &Phase::text)
      .field("Me", &Phase::Me)
      .field("checkNext", &Phase::checkNext)
      .field("checkPhase", &Phase::checkPhase)
      .field("checkUnlock", &Phase::checkUnlock)
      .field("wave", &Phase::wave)
      .field("Played", &Phase::Played)
      .field("starController", &Phase::starController);
  d.method("ActionWave", &Phase::ActionWave)
      .method("ReloadWave", &Phase::ReloadWave)
      .method("RivivalPlayer", &Phase::RivivalPlayer)
      .method("RivivalPlayerClone", &Phase::RivivalPlayerClone)
      .method("Save", &Phase::Save)
      .method("Save2", &Phase::Save2);
}

void Phase::onCreate() {
  if (!StarC) StarC = object().getComponentInParent<StarController>();
  // Also here, before the first frame: a page that was never shown must still answer whether
  // its levels are open (the victory face's Next button asks).
  if (!checkPhase) checkPhase = object().getComponentInParent<CheckPhase>();
}

void Phase::onStart() {
  // A neutral look, with silver stars hidden and the open face, until onPhysicsStep applies the
  // real state.
  for (const Ref<Image>* s : {&star1, &star2, &star3}) {
    if (!*s) continue;
    (*s)->object().setActive(false);
    (*s)->sprite = starSilve;
  }
  if (text) text->setActive(true);
  if (!Me) Me = getComponent<Image>();
  setFace(Phase3);
  if (!checkPhase) checkPhase = object().getComponentInParent<CheckPhase>();
  if (!starController) starController = object().getComponentInParent<StarController>();
}

void Phase::onPhysicsStep() {
  // A button without a tier page counts as open.
  checkUnlock = checkPhase ? checkPhase->activeUnlock : true;
  // A cleared level gives up the "next" highlight, even while its tier is closed.
  if (IsStar > 0) checkNext = false;
  Button* button = getComponent<Button>();
  if (checkUnlock) {
    if (button) button->interactable = true;
    if (text) text->setActive(true);
    if (IsStar > 0) {
      showStars(true);
      // The first star needs no test, since this branch has IsStar of at least 1. IsStar 2 gives
      // gold, gold, silver.
      if (star1) star1->sprite = starGold;
      if (star2) star2->sprite = IsStar >= 2 ? starGold : starSilve;
      if (star3) star3->sprite = IsStar >= 3 ? starGold : starSilve;
      setFace(Phase1);
    } else {
      showStars(false);
      setFace(checkNext ? Phase2 : Phase3);
    }
  } else {
    // A closed tier wins over the stars: a level cleared earlier still shows the locked face here.
    if (text) text->setActive(false);
    showStars(false);
    setFace(Phase4);
    if (button) button->interactable = false;
  }
  checkClear = IsStar > 0;
}

void Phase::showStars(bool shown) {
  for (const Ref<Image>* s : {&star1, &star2, &star3})
    if (*s) (*s)->object().setActive(shown);
}

void Phase::setFace(const std::string& sprite) {
  if (Me) Me->sprite = sprite;
}

// The keeper can be held in either of two fields; `StarC` wins when both are set. The result is
// null when neither is, and callers must check for it.
StarController* Phase::keeper() const {
  return StarC ? StarC.get() : starController.get();
}

Local* Phase::runningMatch(const Object& anyObject) {
  return anyObject.scene() ? anyObject.scene()->findObjectOfType<Local>() : nullptr;
}

void Phase::showBattleScreen() {
  if (SettingMenuUI* menu = object().getComponentInParent<SettingMenuUI>()) menu->GamePlayUI();
}

// `Played` must be set, which both callers check first. The copy hangs under the match's spawn
// object, or under the match itself when there is none, and is moved to that object's position.
Object* Phase::placePlayer(Local& match) {
  Object* spawn = match.played ? match.played.get() : &match.object();
  Object* player = scene().instantiate(*Played, Placement::under(spawn));
  player->setActive(true);
  player->setPosition(spawn->position());
  return player;
}

Local* Phase::startLevel() {
  // Both templates are checked before anything changes, so a failed start leaves the current
  // screen as it was.
  if (!wave || !Played) {
    Log::error("level button '" + object().name + "' has no level or no player template");
    return nullptr;
  }
  showBattleScreen();
  Object* level = scene().instantiate(*wave);
  level->setActive(true);
  Local* match = level->getComponent<Local>();
  // Without a Local there is no match to place a player in, so the fresh copy is destroyed again
  // and the caller gets null.
  if (!match) {
    Log::error("the level template " + wave->name + " has no Local");
    scene().destroy(level);
    return nullptr;
  }
  // A level template cannot name the grid's button; the match reports its stars here.
  if (!match->Phase) match->Phase = this;
  placePlayer(*match);
  return match;
}

void Phase::ReloadWave() {
  // The match found may belong to another level's button. With none running, this is a plain
  // start.
  if (Local* running = runningMatch(object())) {
    // Switched off at once, so that nothing finds the old match in the frame that is left
    // before it is gone.
    running->object().setActive(false);
    scene().destroy(&running->object());
  }
  ActionWave();
}

void Phase::RivivalPlayer() {
  showBattleScreen();
  Local* match = runningMatch(object());
  if (!match) return;
  match->object().setActive(true);
  // The second chance is marked as used before the template check, so it is spent even when no new
  // fighter can be made.
  match->secondchange = true;
  if (!Played) return;
  Object* player = placePlayer(*match);
  PlayerManager* fighter = player->getComponent<PlayerManager>();
  if (fighter) fighter->Block();
  // The match gets the new fighter before the enemies are turned to it. A copy without a
  // PlayerManager leaves this field null.
  match->playerManager = fighter;
  AI::retargetAll(match->object(), *player);
}

void Phase::RivivalPlayerClone() {
  Local* match = runningMatch(object());
  // Does nothing when no match is running, and unlike RivivalPlayer leaves the screen alone.
  if (!match) return;
  match->object().setActive(true);
  match->secondchange = true;
}

void Phase::Save() {
  // The button counts as cleared from the moment its stars are stored, so that a victory
  // counts it at once rather than the next time the grid is shown.
  checkClear = IsStar > 0;
  StarController* k = keeper();
  if (!k) return;
  // Entries are matched by button, and they are what SaveStar writes, so the copy has to come
  // before the call.
  for (auto& entry : k->Phase)
    if (entry.phase == this) entry.Star = IsStar;
  k->SaveStar();
}

void Phase::Save2() {
  // Only a strictly better result is stored: from 2 stars, a run with 3 is written, while one with
  // 2 or 1 returns without touching the file. Save has no such test and writes whatever IsStar
  // holds.
  if (IsStar >= IsStarClone) return;
  IsStar = IsStarClone;
  checkClear = IsStar > 0;
  StarController* k = keeper();
  if (!k) return;
  // The file is written from the entries, so bring this level's entry up to date first.
  for (auto& entry : k->Phase)
    if (entry.phase == this) entry.Star = IsStar;
  k->SaveStar();
}

}  // namespace hb
