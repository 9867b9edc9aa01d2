// Beginner level 1 won in the headless game by bare-body punches: the player's forearm is
// driven into each spawned enemy in turn, the enemy's body parts judge the contacts, and the
// kills, coins and stars reach the summary file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/data/Json.h"
#include "engine/data/Prefs.h"
#include "engine/physics/RigidBody.h"
#include "fighters/AnimationControllerEnemy.h"
#include "fighters/EnemyManager.h"
#include "fighters/PlayerManager.h"
#include "matches/Local.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace hb {

/// Plays the player's fists for the test: every `period` seconds it stands the player fighter
/// beside the first enemy that has arrived and is alive, and puts the right forearm (a
/// "weaponBaseP" striker) on the enemy's hip for the next physics step. The joints pull the arm
/// back; the contact is judged by the engine and the fighters like any other.
class ScriptedPuncher : public Component {
  HB_COMPONENT(ScriptedPuncher)
 public:
  float period = 0.5f;
  /// How far from the enemy's hip the player's hip is placed, world units.
  float standOff = 1.1f;
  int punches = 0;

  void onUpdate() override {
    wait_ -= time().delta();
    if (wait_ > 0) return;
    wait_ = period;
    PlayerManager* player = scene().findObjectOfType<PlayerManager>();
    Local* level = scene().findObjectOfType<Local>();
    if (!player || player->HP <= 0 || !level) return;
    Object* target = nullptr;
    for (EnemyManager* e : level->object().getComponentsInChildren<EnemyManager>()) {
      Object* hip = e->object().find("Hip");
      // Alive, not yet reported, and past its arrival second.
      if (e->HP > 0 && e->local && hip && hip->layer == 11) {
        target = hip;
        break;
      }
    }
    Object* myHip = player->object().find("Hip");
    Object* fist = player->object().find("LowerArm_R");
    if (!target || !myHip || !fist) return;

    float side = myHip->position().x <= target->position().x ? -1.0f : 1.0f;
    Vec2 delta{target->position().x + side * standOff - myHip->position().x, 0};
    std::vector<std::pair<Object*, Vec2>> bodies;
    for (RigidBody* rb : player->object().getComponentsInChildren<RigidBody>())
      bodies.emplace_back(&rb->object(), rb->object().position());
    for (auto& [o, at] : bodies) o->setPosition(at + delta);
    fist->setPosition(target->position());
    ++punches;
  }

 private:
  float wait_ = 0;
};

HB_REGISTER(ScriptedPuncher)
void ScriptedPuncher::describe(Describe<ScriptedPuncher>& d) {
  d.field("period", &ScriptedPuncher::period)
      .field("standOff", &ScriptedPuncher::standOff)
      .field("punches", &ScriptedPuncher::punches);
}

namespace {

// Only the runs of this file get the puncher; other tests of the executable run the battle
// scene too.
bool gPunch = false;
const bool kHook = (App::addSceneSetup("game", App::Stage::AfterLoad,
                                       [](Scene& s, const Options&, std::string*) {
                                         if (gPunch)
                                           s.create("Puncher")->addComponent<ScriptedPuncher>();
                                         return true;
                                       }),
                    true);

class LevelVictory : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    dir = data.path();
    gPunch = true;
  }
  void TearDown() override { gPunch = false; }

  int runProgram(std::vector<std::string> args, std::string* out) {
    args.push_back("--data-dir");
    args.push_back(dir);
    support::ProgramRun r = support::runProgram(args);
    *out = r.out + r.err;
    return r.code;
  }

  Log::Capture log;
  support::TempDir data{"hb-victory"};
  std::string dir;
};

TEST_F(LevelVictory, PunchesKillTheQuotaOfBeginnerOneAndTheSummaryShowsTheWin) {
  std::string summary = dir + "/summary.json";
  std::string out;
  ASSERT_EQ(runProgram({"--headless", "--level", "1", "--frames", "4200", "--seed", "5",
                        "--summary", summary},
                       &out),
            0)
      << out;
  std::string why;
  auto v = json::readFile(summary, &why);
  ASSERT_TRUE(v) << why;
  const Value& s = *v;
  ASSERT_EQ(s["result"].asString(), "victory") << out;
  // Level 1: a quota of 3, 50 health each, one enemy in the arena at a time, a bonus of 5.
  EXPECT_EQ(s["kills"].asNumber(), 3);
  // The hip punches do most of the work; a flailing limb may still catch a head now and then,
  // and the enemies' own loose fists may graze the player while it stands beside them.
  const double kills = s["kills"].asNumber(), combo = s["combo"].asNumber(),
               heads = s["headHits"].asNumber(), hp = s["playerHP"].asNumber();
  EXPECT_GE(s["hits"].asNumber(), 12);
  EXPECT_GE(combo, 1);
  // Coins: two a kill, the best combo, five a head hit and the level's bonus of 5.
  EXPECT_EQ(s["coins"].asNumber(), 2 * kills + combo + 5 * heads + 5);
  // Stars: one for the win, one at half health, one at 70 %.
  const double stars = 1 + (hp >= 50) + (hp >= 70);
  EXPECT_GT(hp, 0);
  EXPECT_EQ(s["stars"].asNumber(), stars) << "player health " << hp;
  EXPECT_NE(out.find("level=1 result=victory kills=3"), std::string::npos) << out;
}

}  // namespace
}  // namespace hb
