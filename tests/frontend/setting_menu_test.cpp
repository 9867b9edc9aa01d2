// The in-game menu on the shipped game scene: pause and resume, leaving and restarting a match,
// the revival offer's video, the victory face's Next button and the pause on a focus loss.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/InputEvent.h"
#include "engine/ui/Text.h"
#include "matches/SystemDamage.h"
#include "matches/game_scene_fixture.h"
#include "progression/SaveSystem.h"
#include "progression/StoredPrefs.h"

namespace hb::testing {
namespace {

/// A rewarded-video service with a video that is always watched to the end.
class WatchedVideo : public RewardedVideo::Provider {
 public:
  bool available() override { return true; }
  // The callback runs inside the call, so the reward has been granted by the time show returns.
  void show(rewardedCallBack done) override {
    ++shown;
    done(true);
  }
  int shown = 0;
};

class Menu : public GameSceneTest {
 protected:
  // Press and release each get a frame of their own, so one call is a complete key stroke and a
  // second call with the same key counts as a new press.
  void key(Key k) {
    auto* in = InputSystem::of(*scene);
    in->push(InputEvent::keyEvent(k, true));
    frames(1);
    in->push(InputEvent::keyEvent(k, false));
    frames(1);
  }
  // An empty reference counts as hidden, and an object under an inactive parent does too.
  bool shown(const Ref<Object>& o) const { return o && o->activeInHierarchy(); }
  // A null result is how the tests recognise that no match is running.
  Local* running() const { return scene->findObjectOfType<Local>(); }
  /// Starts level 1 and lets its player die: the damage system raises the defeat flag.
  void toRevivalOffer() {
    std::string why;
    ASSERT_NE(startLevelMatch(*scene, 1, &why), nullptr) << why;
    frames(5);
    // The flag is set directly, so no blow has to land. The second that follows gives the offer
    // time to appear, and it also uses up part of the countdown.
    SystemDamage::instance->trueDeath = true;
    seconds(1);
    ASSERT_TRUE(shown(hud()->Rivival));
  }
};

TEST_F(Menu, PauseThenLeaveThenANewLevelAndOneTogglePausesAgain) {
  std::string why;
  ASSERT_NE(startLevelMatch(*scene, 1, &why), nullptr) << why;
  frames(5);
  key(Key::Escape);
  EXPECT_TRUE(SettingMenuUI::GameIsPaused);
  EXPECT_FLOAT_EQ(scene->time().scale(), 0);
  EXPECT_TRUE(shown(menu()->GameMenuUI));

  // The time scale is still 0 here, so the button has to work while the game stands still.
  tap(menu()->GameMenuUI->find("Levels")->getComponent<Button>());
  frames(1);
  // Leaving must clear both the flag and the time scale, or the next level would begin frozen.
  EXPECT_FALSE(SettingMenuUI::GameIsPaused);
  EXPECT_FLOAT_EQ(scene->time().scale(), 1);
  EXPECT_FALSE(shown(menu()->GameMenuUI));
  EXPECT_FALSE(shown(menu()->BattleUI));
  EXPECT_TRUE(shown(menu()->MainScreenUI));
  EXPECT_EQ(running(), nullptr);

  frames(2);
  tap(level(2)->getComponent<Button>());
  frames(2);
  ASSERT_NE(running(), nullptr);
  EXPECT_EQ(levelNumberOf(*running()), 2);
  // One press must pause. Had the flag survived from the first match, this press would resume
  // instead.
  key(Key::Escape);
  EXPECT_TRUE(SettingMenuUI::GameIsPaused);
  EXPECT_FLOAT_EQ(scene->time().scale(), 0);
  key(Key::Escape);
  EXPECT_FALSE(SettingMenuUI::GameIsPaused);
  EXPECT_FLOAT_EQ(scene->time().scale(), 1);
}

TEST_F(Menu, ReloadWithNoMatchOnlyPutsTheTimeScaleBack) {
  frames(2);
  // A scale that is neither 0 nor 1 shows that the reload restores full speed and not just a
  // pause.
  scene->time().setScale(0.25f);
  menu()->Reload();
  frames(2);
  EXPECT_FLOAT_EQ(scene->time().scale(), 1);
  EXPECT_EQ(running(), nullptr);
  EXPECT_TRUE(shown(menu()->MainScreenUI));
  EXPECT_FALSE(shown(menu()->BattleUI));
}

TEST_F(Menu, RestartReplacesTheRunningMatchWithAFreshOne) {
  std::string why;
  Local* first = startLevelMatch(*scene, 4, &why);
  ASSERT_NE(first, nullptr) << why;
  frames(5);
  // The old match gets a death before the reload, so the zero kill sum below has to come from a
  // fresh match.
  first->death();
  menu()->Reload();
  frames(2);
  Local* again = running();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, first);
  EXPECT_EQ(levelNumberOf(*again), 4);
  EXPECT_FLOAT_EQ(again->sumKills, 0);
  // Finding exactly one controller shows that the old match is gone, not merely that the new one
  // is found first.
  EXPECT_EQ(scene->findObjectsOfType<Local>().size(), 1u);
}

TEST_F(Menu, RestartDuringTheRevivalOfferStartsAMatchThatTheOldCountCannotEnd) {
  toRevivalOffer();
  // The menu must be open for its Restart button to be tapped, so the restart also has to lift
  // this pause, as the last check confirms.
  key(Key::Escape);
  tap(menu()->GameMenuUI->find("Restart")->getComponent<Button>());
  frames(1);
  Local* again = running();
  ASSERT_NE(again, nullptr);
  seconds(7);  // past the old countdown's end
  // The countdown sets this flag on the match when it runs out, so false means that the old count
  // never reached the new match.
  EXPECT_FALSE(again->secondchange);
  EXPECT_FALSE(shown(hud()->popUp));
  EXPECT_FALSE(SettingMenuUI::GameIsPaused);
}

TEST_F(Menu, TheLuckyWheelDelayWaitsWhilePaused) {
  std::string why;
  ASSERT_NE(startLevelMatch(*scene, 1, &why), nullptr) << why;
  frames(2);
  menu()->Pause();
  menu()->ActivelLucky();
  seconds(2);
  EXPECT_TRUE(shown(menu()->BattleUI));  // the wheel's screen set has not come
  menu()->Resume();
  // The two waits bracket the delay: nothing has changed after 0.5 s of running time, and the
  // switch has come by 0.9 s. The 2 s spent paused would have been more than enough if they
  // counted.
  seconds(0.5f);
  EXPECT_TRUE(shown(menu()->BattleUI));
  seconds(0.4f);
  EXPECT_FALSE(shown(menu()->BattleUI));
}

TEST_F(Menu, TheRevivalButtonWithoutAVideoShowsTheDefeatAtOnceAndTheCountStops) {
  toRevivalOffer();
  seconds(1.2f);
  std::string count = hud()->timeCanRivival->text;
  // About 2.2 s have passed since the flag was set, so a count from 5 stands near 2.8 and shows 3
  // when rounded. A 4 is accepted as well, for an offer that began later.
  EXPECT_TRUE(count == "4" || count == "3") << count;

  tap(hud()->BtnRivival.get());
  EXPECT_TRUE(shown(hud()->lose));
  EXPECT_FALSE(shown(hud()->Rivival));
  EXPECT_FALSE(shown(hud()->win));
  EXPECT_FALSE(hud()->activelSecondChange);
  // The two halves already stand at the crossed-over end of their slide.
  EXPECT_FLOAT_EQ(hud()->popUpLeft->anchoredPosition.x, 144);
  EXPECT_FLOAT_EQ(hud()->popUpRight->anchoredPosition.x, -144);
  std::string stopped = hud()->timeCanRivival->text;
  seconds(2);
  EXPECT_EQ(hud()->timeCanRivival->text, stopped);
  // The flag was cleared with the press: the offer does not come back.
  EXPECT_TRUE(shown(hud()->lose));
  EXPECT_FALSE(shown(hud()->Rivival));
}

TEST_F(Menu, AWatchedRevivalVideoRevivesThePlayerAndStopsTheCount) {
  auto video = std::make_shared<WatchedVideo>();
  RewardedVideo::setProvider(video);
  toRevivalOffer();
  // The pointer is kept only for comparing identity, because the revival puts a new player in its
  // place.
  PlayerManager* dead = running()->playerManager.get();

  tap(hud()->BtnRivival.get());
  EXPECT_EQ(video->shown, 1);
  EXPECT_FALSE(shown(hud()->popUp));
  EXPECT_FALSE(hud()->activelSecondChange);
  Local* match = running();
  ASSERT_NE(match, nullptr);
  EXPECT_TRUE(match->secondchange);
  ASSERT_NE(match->playerManager.get(), nullptr);
  EXPECT_NE(match->playerManager.get(), dead);
  // A count that was still running, or an offer raised again, would show the popup within this
  // second.
  seconds(1);
  EXPECT_FALSE(shown(hud()->popUp));
}

TEST_F(Menu, NextPaysTheCoinsOnceAndPlaysTheNextLevelOrShowsTheGridWhenItsTierIsClosed) {
  Local* first = clearLevel(1);
  ASSERT_NE(first, nullptr);
  frames(2);
  ASSERT_TRUE(shown(hud()->win));
  // The total is read before the tap because Next ends this match, after which the pointer must
  // not be used.
  int coins = static_cast<int>(first->sumCoin);
  // With a total of 0 the wallet check below would pass even if nothing were paid.
  EXPECT_GT(coins, 0);

  tap(hud()->VBtnNext.get());
  frames(1);
  ASSERT_NE(running(), nullptr);
  EXPECT_EQ(levelNumberOf(*running()), 2);
  EXPECT_FALSE(shown(hud()->popUp));
  // The wait leaves time for a second payment to show up, which the exact comparison would catch.
  seconds(1);
  EXPECT_EQ(StoredPrefs::AllCoins.get(prefs()), coins);

  // Beginner 9 won while Intermediate is still closed: Next leads back to the grid.
  menu()->ChoiceLevel();
  frames(1);
  Local* ninth = clearLevel(9);
  ASSERT_NE(ninth, nullptr);
  frames(2);
  int more = static_cast<int>(ninth->sumCoin);
  tap(hud()->VBtnNext.get());
  frames(1);
  EXPECT_EQ(running(), nullptr);
  EXPECT_TRUE(shown(menu()->MainScreenUI));
  seconds(1);
  EXPECT_EQ(StoredPrefs::AllCoins.get(prefs()), coins + more);
}

TEST_F(Menu, LosingTheFocusPausesARunningMatchAndWritesEverySave) {
  auto lose = [&] {
    // The event is only queued here; the frame that follows handles it.
    InputSystem::of(*scene)->push(InputEvent::focus(false));
    frames(1);
  };
  auto gain = [&] {
    InputSystem::of(*scene)->push(InputEvent::focus(true));
    frames(1);
  };
  frames(2);
  lose();
  EXPECT_FALSE(SettingMenuUI::GameIsPaused);  // nothing to pause on the grid
  // The saves are expected even though no match is running, so writing them does not depend on the
  // pause.
  for (const char* f : {SaveSystem::kStarFile, SaveSystem::kSkinFile, SaveSystem::kWeaponFile,
                        SaveSystem::kSettingFile, SaveSystem::kQuestFile, SaveSystem::kPowerFile})
    EXPECT_TRUE(SaveSystem::fileExists(storage(), f)) << f;
  // The focus has to come back first, so that the next loss is a real change.
  gain();

  std::string why;
  ASSERT_NE(startLevelMatch(*scene, 1, &why), nullptr) << why;
  frames(5);
  lose();
  EXPECT_TRUE(SettingMenuUI::GameIsPaused);
  EXPECT_FLOAT_EQ(scene->time().scale(), 0);
  EXPECT_TRUE(shown(menu()->GameMenuUI));
}

}  // namespace
}  // namespace hb::testing
