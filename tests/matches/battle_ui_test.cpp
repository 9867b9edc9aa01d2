#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/Banner.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "matches/BattleUI.h"
#include "matches/Local.h"
#include "matches/SystemDamage.h"
#include "progression/Coins.h"
#include "progression/StoredPrefs.h"
#include "progression/save_folder.h"

namespace {

using hb::StoredPrefs;

// Records the banner calls instead of logging them.
struct FakeBanner : hb::Banner::Provider {
  std::vector<std::string> calls;
  void hide() override { calls.push_back("hide"); }
  void display() override { calls.push_back("display"); }
};

// The battle screen built in code: the popup with its faces and halves, the countdown text,
// both skill faces, the damage system, the wallet and a running level match.
class BattleUITest : public hb::testing::SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    banner = std::make_shared<FakeBanner>();
    hb::Banner::setProvider(banner);
    sys = scene.create("SystemDamage")->addComponent<hb::SystemDamage>();
    wallet = scene.create("Coins")->addComponent<hb::Coins>();

    hud = scene.create("BattleUI");
    hud->setActive(false);
    ui = hud->addComponent<hb::BattleUI>();
    hb::Object* popUp = scene.create("popUp", hud);
    ui->popUp = popUp;
    ui->win = scene.create("win", popUp);
    ui->lose = scene.create("lose", popUp);
    ui->Rivival = scene.create("Rivival", popUp);
    ui->timeCanRivival = scene.create("time", ui->Rivival.get())->addComponent<hb::Text>();
    ui->popUpLeft = scene.create("left", popUp)->addComponent<hb::RectTransform>();
    ui->popUpRight = scene.create("right", popUp)->addComponent<hb::RectTransform>();
    ui->btnFireCloneRight = scene.create("skillR", hud)->addComponent<hb::Image>();
    ui->btnFireCloneLeft = scene.create("skillL", hud)->addComponent<hb::Image>();
    ui->system = sys;
    ui->coins = wallet;
    sys->battleUI = ui;
    startMatch();
    hud->setActive(true);  // the battle screen is shown
    frame();
  }
  void TearDown() override {
    hb::Banner::setProvider(nullptr);
    SaveFolderTest::TearDown();
  }

  /// A level as the level buttons start one: a new match controller (the old one goes).
  hb::Local* startMatch(int coinReward = 0) {
    if (levelObj) scene.destroy(levelObj);
    levelObj = scene.create("Level");
    level = levelObj->addComponent<hb::Local>();
    level->coinReward = coinReward;
    return level;
  }

  hb::Button* faceButton(const char* name) {
    auto* b = scene.create(name, ui->popUp.get())->addComponent<hb::Button>();
    b->onClick.push_back({hud, "addCoins", {}});
    return b;
  }

  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) scene.frame(kFrame);
  }
  void runSeconds(float s) { frame(static_cast<int>(s / kFrame + 0.5f)); }

  static constexpr float kFrame = 1 / 60.f;
  std::shared_ptr<FakeBanner> banner;
  hb::Scene scene{services_};
  hb::SystemDamage* sys = nullptr;
  hb::Coins* wallet = nullptr;
  hb::Object* hud = nullptr;
  hb::BattleUI* ui = nullptr;
  hb::Object* levelObj = nullptr;
  hb::Local* level = nullptr;
};

// ---- popup faces -----------------------------------------------------------------------------

TEST_F(BattleUITest, VictoryEveryFrameSlidesInOnceAndLogsYesOnce) {
  std::vector<float> left;
  for (int i = 0; i < 60; ++i) {
    ui->GameWin();
    frame();
    left.push_back(ui->popUpLeft->anchoredPosition.x);
  }
  EXPECT_EQ(log().count("Yes"), 1);
  EXPECT_TRUE(ui->win->activeSelf());
  EXPECT_FALSE(ui->lose->activeSelf());
  EXPECT_FALSE(ui->Rivival->activeSelf());
  // One slide: the left half only ever moves right, and the halves end crossed over.
  for (size_t i = 1; i < left.size(); ++i) EXPECT_GE(left[i], left[i - 1]) << i;
  EXPECT_LT(left.front(), 0);
  EXPECT_EQ(ui->popUpLeft->anchoredPosition, (hb::Vec2{144, 40}));
  EXPECT_EQ(ui->popUpRight->anchoredPosition, (hb::Vec2{-144, 40}));
}

TEST_F(BattleUITest, RevivalCountdownCountsFiveToZeroInItsColoursThenShowsTheDefeat) {
  sys->trueDeath = true;  // the damage system offers the revival every frame
  std::vector<std::string> shown;
  std::map<std::string, hb::Color> colour;  // as it stands on the last frame of each number
  const hb::Color before = ui->timeCanRivival->color;
  auto defeat = [&] { return ui->lose->activeInHierarchy(); };
  for (int i = 0; i < 60 * 7 && !defeat(); ++i) {
    frame();
    const std::string& t = ui->timeCanRivival->text;
    if (!defeat()) {
      EXPECT_TRUE(ui->Rivival->activeInHierarchy());
    }
    if (t.empty()) continue;  // no physics step yet
    if (shown.empty() || shown.back() != t) shown.push_back(t);
    colour[t] = ui->timeCanRivival->color;
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
  EXPECT_TRUE(ui->lose->activeSelf());
  EXPECT_FALSE(ui->Rivival->activeSelf());
  EXPECT_LE(ui->time, 0);  // the defeat came on the first step at or below 0
  EXPECT_GT(ui->time, -0.02f - 1e-4f);
  EXPECT_TRUE(level->secondchange);
  // The damage system answers with the defeat from here on: no second offer comes.
  frame(60 * 6);
  EXPECT_TRUE(defeat());
  EXPECT_FALSE(ui->activelSecondChange);

  const hb::Color green{0, 1, 0, 1}, yellow{1, 1, 0, 1}, orange{1, 93 / 255.f, 0, 1},
      red{1, 0, 0, 1};
  EXPECT_EQ(colour["5"], before);  // the first half second keeps the old colour
  EXPECT_EQ(colour["4"], green);
  EXPECT_EQ(colour["3"], yellow);
  EXPECT_EQ(colour["2"], orange);
  EXPECT_EQ(colour["1"], red);
  EXPECT_EQ(colour["0"], red);
}

// ---- the skill button ------------------------------------------------------------------------

TEST_F(BattleUITest, SkillFaceEmptiesAndFillsOverTheCooldownAndBlinksWhenReady) {
  sys->timeP1 = 0;  // no weapon held
  frame();
  ui->activelBtnClone();
  EXPECT_TRUE(ui->activel);
  EXPECT_FLOAT_EQ(ui->btnFireCloneRight->fillAmount, 1);

  sys->timeP1 = 1.5f;
  frame();
  EXPECT_FLOAT_EQ(ui->timeCDP1, 1.5f);
  ui->activelBtnClone();
  EXPECT_FALSE(ui->activel);
  EXPECT_FLOAT_EQ(ui->btnFireCloneLeft->fillAmount, 0);
  runSeconds(0.75f);
  ui->activelBtnClone();  // pressed again while cooling down: the fill goes on
  EXPECT_NEAR(ui->btnFireCloneRight->fillAmount, 0.5f, 0.03f);
  EXPECT_FLOAT_EQ(ui->btnFireCloneLeft->fillAmount, ui->btnFireCloneRight->fillAmount);
  EXPECT_EQ(ui->btnFireCloneRight->color, (hb::Color{1, 0, 0, 1}));  // steady while cooling

  runSeconds(0.8f);
  EXPECT_TRUE(ui->activel);
  EXPECT_FLOAT_EQ(ui->btnFireCloneRight->fillAmount, 1);
  // Ready again: the face blinks, a third of a second on, a third off.
  int on = 0, off = 0;
  for (int i = 0; i < 120; ++i) {
    frame();
    (ui->btnFireCloneRight->color.a == 1 ? on : off) += 1;
    EXPECT_EQ(ui->btnFireCloneLeft->color, ui->btnFireCloneRight->color);
  }
  EXPECT_NEAR(on, 60, 2);
  EXPECT_NEAR(off, 60, 2);
}

// ---- coins -----------------------------------------------------------------------------------

TEST_F(BattleUITest, PaysTheCoinTotalTruncatedTowardZero) {
  StoredPrefs::AllCoins.set(prefs(), 100);
  scene.destroy(levelObj);  // no match controller overwriting the total
  frame();
  ui->sumCoins = 12.9f;
  ui->addCoins();
  runSeconds(1);
  EXPECT_EQ(StoredPrefs::AllCoins.get(prefs()), 112);
  EXPECT_TRUE(log().contains("sum coins Local: 12.9"));
}

TEST_F(BattleUITest, EveryMatchPaysOnceWhicheverFaceButtonsArePressed) {
  StoredPrefs::AllCoins.set(prefs(), 0);
  hb::Button* next = faceButton("VBtnNext");
  hb::Button* home = faceButton("VBtnHome");
  startMatch(30);
  frame();
  next->invoke();
  home->invoke();
  next->invoke();
  runSeconds(1);
  EXPECT_EQ(StoredPrefs::AllCoins.get(prefs()), 30);
  EXPECT_EQ(log().count("sum coins Local: "), 1);

  startMatch(20);  // the level restarted: a new match
  frame();
  home->invoke();
  next->invoke();
  runSeconds(1);
  EXPECT_EQ(StoredPrefs::AllCoins.get(prefs()), 50);

  scene.destroy(levelObj);  // back home: no match runs, nothing more to pay
  frame();
  home->invoke();
  runSeconds(1);
  EXPECT_EQ(StoredPrefs::AllCoins.get(prefs()), 50);

  hud->setActive(false);  // the battle screen shown again is a new match too
  hud->setActive(true);
  ui->sumCoins = 7;
  home->invoke();
  runSeconds(1);
  EXPECT_EQ(StoredPrefs::AllCoins.get(prefs()), 57);
}

// ---- showing and hiding the screen -----------------------------------------------------------

TEST_F(BattleUITest, ShowingTheScreenTakesTheBannerDownAndHidingItPutsItBack) {
  EXPECT_EQ(banner->calls, (std::vector<std::string>{"hide"}));
  ui->GameWin();
  ui->btnFireCloneRight->fillAmount = 0.3f;
  hud->setActive(false);
  EXPECT_EQ(banner->calls, (std::vector<std::string>{"hide", "display"}));
  EXPECT_TRUE(log().contains("show banner"));
  hud->setActive(true);
  EXPECT_EQ(banner->calls.back(), "hide");
  EXPECT_FALSE(ui->popUp->activeSelf());
  EXPECT_FLOAT_EQ(ui->btnFireCloneRight->fillAmount, 1);
}

}  // namespace
