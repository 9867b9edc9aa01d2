// Beginner level 1 played on the real data: the headless command line with its summary file,
// and a match won by scripted hits on the spawned enemies.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/Json.h"
#include "engine/data/Prefs.h"
#include "fighters/EnemyManager.h"
#include "fighters/PlayerManager.h"
#include "matches/LevelMatchSetup.h"
#include "matches/Local.h"
#include "matches/Phase.h"
#include "matches/SystemDamage.h"
#include "progression/Quest.h"
#include "support/data_folder.h"
#include "support/game_scene_load.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;

class LevelMatchScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    hb::Log::setEcho(false);
    dir = data.path();
  }

  /// Runs the program as the command line would, returning its exit code.
  int runProgram(std::vector<std::string> args, std::string* out = nullptr) {
    args.push_back("--data-dir");
    args.push_back(dir);
    hb::support::ProgramRun r = hb::support::runProgram(args);
    if (out) *out = r.out + r.err;
    return r.code;
  }

  hb::Log::Capture log;
  hb::support::DataFolder data{"hb-level"};
  std::string dir;
};

TEST_F(LevelMatchScenario, HeadlessLevelOneWritesItsSummary) {
  std::string summary = dir + "/summary.json";
  std::string out;
  ASSERT_EQ(runProgram({"--headless", "--level", "1", "--frames", "900", "--seed", "3", "--summary",
                        summary},
                       &out),
            0)
      << out;
  std::string why;
  auto v = hb::json::readFile(summary, &why);
  ASSERT_TRUE(v) << why;
  const hb::Value& s = *v;
  EXPECT_EQ(s["frames"].asNumber(), 900);
  EXPECT_EQ(s["mode"].asString(), "level");
  EXPECT_EQ(s["level"].asNumber(), 1);
  EXPECT_EQ(s["result"].asString(), "running");
  // Nobody steers the player, but it holds the default sword: an enemy that runs into the
  // blade is hit, and may die of it before the quota is reached.
  EXPECT_LT(s["kills"].asNumber(), 3);
  EXPECT_LE(s["combo"].asNumber(), s["hits"].asNumber());
  EXPECT_LE(s["headHits"].asNumber(), s["hits"].asNumber());
  // The level's own bonus of 5, plus 2 a kill, the best combo and 5 a head hit.
  EXPECT_EQ(s["coins"].asNumber(),
            5 + 2 * s["kills"].asNumber() + s["combo"].asNumber() + 5 * s["headHits"].asNumber());
  EXPECT_EQ(s["stars"].asNumber(), 0);
  // The first enemy chases the player down and strikes it.
  EXPECT_LT(s["playerHP"].asNumber(), 100);
  EXPECT_GT(s["playerHP"].asNumber(), 0);
  EXPECT_EQ(s["playerMaxHP"].asNumber(), 100);
  EXPECT_GT(s["liveObjects"].asNumber(), 0);
  EXPECT_NE(out.find("level=1 result=running"), std::string::npos) << out;
}

TEST_F(LevelMatchScenario, BadLevelsAndUnwritableSummariesAreErrors) {
  EXPECT_EQ(runProgram({"--headless", "--level", "0"}), 2);
  EXPECT_EQ(runProgram({"--headless", "--level", "x"}), 2);
  EXPECT_EQ(runProgram({"--headless", "--level", "46"}), 2);
  // A scene without that level: the headless scene has no grid and loads no templates.
  std::string out;
  EXPECT_EQ(
      runProgram({"--headless", "--scene", "headless", "--level", "2", "--frames", "1"}, &out), 2);
  EXPECT_NE(out.find("no level 2"), std::string::npos) << out;
  EXPECT_EQ(runProgram({"--headless", "--level", "1", "--frames", "1", "--summary",
                        dir + "/no/such/folder/summary.json"}),
            1);
}

TEST_F(LevelMatchScenario, ScriptedHitsClearLevelOneWithCoinsStarsAndQuests) {
  hb::AssetRegistry assets;
  hb::Scene scene;
  ASSERT_TRUE(data.use(scene.sharedServices()));
  scene.random().seed(3);
  hb::LoadResult loaded = hb::support::loadGameScene(scene, assets);
  ASSERT_TRUE(loaded.ok()) << loaded.text();
  std::string why;
  hb::Local* level = hb::startLevelMatch(scene, 1, &why);
  ASSERT_NE(level, nullptr) << why;

  // Every half second each enemy in the arena takes a head hit from the player's weapon:
  // relayed weapon damage 10, head factor 2.
  int frames = 0;
  for (; frames < 60 * 60 && !hb::SystemDamage::instance->victory; ++frames) {
    scene.frame(1 / 60.f);
    if (frames % 30 != 0) continue;
    for (hb::EnemyManager* e : level->object().getComponentsInChildren<hb::EnemyManager>()) {
      if (e->HP <= 0 || !e->local) continue;
      e->object().sendMessage("sumHitHead");
      e->object().sendMessage("Damage", 2.0f);
      e->object().sendMessage("sumHit");
    }
  }
  ASSERT_TRUE(hb::SystemDamage::instance->victory) << "after " << frames << " frames";
  EXPECT_FLOAT_EQ(level->sumKills, 3);
  EXPECT_FLOAT_EQ(level->sumHitHeads, 9);  // 50 health, 20 a hit
  EXPECT_FLOAT_EQ(level->sumHits, 9);
  EXPECT_FLOAT_EQ(level->combo, 1);  // no enemy stood in the arena at the start
  EXPECT_FLOAT_EQ(level->sumCoin, 2 * 3 + 1 + 5 * 9 + 5);
  EXPECT_EQ(level->sumStar, 3);
  ASSERT_TRUE(level->Phase);
  EXPECT_EQ(level->Phase->IsStar, 3);
  EXPECT_TRUE(fs::exists(dir + "/Star.dat"));
  EXPECT_TRUE(fs::exists(dir + "/Quest.dat"));
  for (int i = 0; i < 120; ++i) scene.frame(1 / 60.f);
  EXPECT_EQ(assets.get<hb::Quest>("win")->number, 1);
  EXPECT_EQ(assets.get<hb::Quest>("kill")->number, 3);
  EXPECT_EQ(assets.get<hb::Quest>("head")->number, 9);

  hb::Value summary = hb::levelMatchSummary(scene, 1);
  EXPECT_EQ(summary["result"].asString(), "victory");
  EXPECT_EQ(summary["coins"].asNumber(), 57);
  EXPECT_EQ(summary["stars"].asNumber(), 3);
}

}  // namespace
