/*
 * Tests how startLevelMatch turns a level number and two scene templates into a running match.
 * Level 3 is looked up as "Level_03" and the fighter as "PlayerFighter"; the fighter goes beneath
 * the level's Played object, and flags left from an earlier match are cleared. When either
 * template is absent the call returns null, explains itself through the string argument and leaves
 * the scene as it was.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Slider.h"
#include "fighters/PlayerManager.h"
#include "matches/BattleUI.h"
#include "matches/LevelMatchSetup.h"
#include "matches/Local.h"
#include "matches/SystemDamage.h"

namespace {

class LevelMatchSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hb::Log::setEcho(false);
    sys = scene.create("SystemDamage")->addComponent<hb::SystemDamage>();
    hb::Object* hud = scene.create("BattleUI");
    ui = hud->addComponent<hb::BattleUI>();
    ui->popUp = scene.create("popUp", hud);
  }

  // Separate from SetUp because the failure test needs a scene without these templates. Played is
  // offset to (2, -1), so a fighter left at the origin would be noticed.
  void addTemplates() {
    auto level = std::make_unique<hb::Object>("Level_03");
    auto* local = level->addComponent<hb::Local>();
    auto played = std::make_unique<hb::Object>("Played");
    played->setLocalPosition({2, -1});
    local->played = level->addChild(std::move(played));
    scene.addTemplate("Level_03", std::move(level));
    auto player = std::make_unique<hb::Object>("PlayerFighter");
    player->addComponent<hb::PlayerManager>();
    scene.addTemplate("PlayerFighter", std::move(player));
  }

  hb::Log::Capture log;
  hb::Scene scene;
  hb::SystemDamage* sys = nullptr;
  hb::BattleUI* ui = nullptr;
};

TEST_F(LevelMatchSetupTest, PlacesThePlayerAtTheSpawnPointAndClearsTheLastVerdict) {
  addTemplates();
  sys->trueDeath = true;
  sys->trueDeathAllEnemy = true;
  sys->victory = true;
  ui->popUp->setActive(true);
  std::string why;
  hb::Local* local = hb::startLevelMatch(scene, 3, &why);
  ASSERT_NE(local, nullptr) << why;
  EXPECT_FALSE(sys->trueDeath);
  EXPECT_FALSE(sys->trueDeathAllEnemy);
  EXPECT_FALSE(sys->victory);
  EXPECT_FALSE(ui->popUp->activeSelf());

  // The player and its position are checked only after one frame, once the new objects have had a
  // chance to start.
  scene.frame(1 / 60.f);
  ASSERT_TRUE(local->playerManager);
  hb::Object& player = local->playerManager->object();
  EXPECT_EQ(player.parent(), local->played.get());
  EXPECT_EQ(player.position(), (hb::Vec2{2, -1}));
  EXPECT_TRUE(player.activeInHierarchy());
}

TEST_F(LevelMatchSetupTest, AMissingLevelOrPlayerTemplateIsReported) {
  std::string why;
  EXPECT_EQ(hb::startLevelMatch(scene, 3, &why), nullptr);
  EXPECT_NE(why.find("no level 3"), std::string::npos) << why;
  // A bare object is enough to get past the level lookup, so the second message has to name the
  // missing fighter.
  scene.addTemplate("Level_03", std::make_unique<hb::Object>("Level_03"));
  EXPECT_EQ(hb::startLevelMatch(scene, 3, &why), nullptr);
  EXPECT_NE(why.find("PlayerFighter"), std::string::npos) << why;
  // The two roots are SystemDamage and BattleUI from SetUp; popUp is a child and does not count.
  EXPECT_EQ(scene.roots().size(), 2u);  // nothing was left behind
}

// The player made from its template shows its health on the battle screen's bar, whose range
// becomes the fighter's own maximum.
TEST_F(LevelMatchSetupTest, ThePlayerShowsItsHealthOnTheBattleScreensBar) {
  addTemplates();
  hb::Object* canvas = scene.create("Canvas");
  auto* bar = scene.create("PlayerHP", canvas)->addComponent<hb::Slider>();
  // Deliberately different from the fighter's 140, so the later check proves that the range was
  // replaced.
  bar->maxValue = 100;
  // The health is set on the template before the match starts, because the fighter is made from
  // it.
  scene.findTemplate("PlayerFighter")->getComponent<hb::PlayerManager>()->maxHP = 140;
  scene.findTemplate("PlayerFighter")->getComponent<hb::PlayerManager>()->HP = 140;
  std::string why;
  hb::Local* local = hb::startLevelMatch(scene, 3, &why);
  ASSERT_NE(local, nullptr) << why;
  scene.frame(1 / 60.f);
  ASSERT_TRUE(local->playerManager);
  EXPECT_EQ(local->playerManager->slider.get(), bar);
  EXPECT_FLOAT_EQ(bar->maxValue, 140);
  local->playerManager->HP = 35;
  scene.frame(1 / 60.f);
  EXPECT_FLOAT_EQ(bar->value, 35);
}

}  // namespace
