// The player bot uses the player's controls only: its finger holds the on-screen joystick
// toward the enemy (the fighter is dragged by the joystick code, not by the bot), and its taps
// on the HUD's power buttons spend a power and run the power like a person's press.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bot/PlayerBot.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/Prefs.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Joystick.h"
#include "fighters/EnemyManager.h"
#include "fighters/PlayerManager.h"
#include "fighters/Pull.h"
#include "matches/LevelMatchSetup.h"
#include "matches/SetSkillController.h"
#include "progression/Power.h"
#include "support/data_folder.h"
#include "support/game_scene_load.h"
#include "weapons/PickWeapon.h"
#include "weapons/WeaponController.h"

namespace hb {
namespace {

class PlayerBotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    ASSERT_TRUE(data.use(scene.sharedServices()));
    scene.random().seed(4);
    scene.addSystem(std::make_unique<InputSystem>());
    LoadResult loaded = support::loadGameScene(scene, assets);
    ASSERT_TRUE(loaded.ok()) << loaded.text();
    std::string why;
    ASSERT_NE(startLevelMatch(scene, 1, &why), nullptr) << why;
    bot = scene.create("Bot")->addComponent<PlayerBot>();
  }
  void TearDown() override { scene.service<Prefs>().flush(); }
  void run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) scene.frame(1 / 60.f);
  }
  EnemyManager* liveEnemy() {
    for (EnemyManager* e : scene.findObjectsOfType<EnemyManager>())
      if (e->HP > 0) return e;
    return nullptr;
  }

  Log::Capture log;
  support::DataFolder data{"hb-bot"};
  AssetRegistry assets;
  Scene scene;
  PlayerBot* bot = nullptr;
};

TEST_F(PlayerBotTest, ItsFingerHoldsTheJoystickTowardTheEnemyAndTheDragMovesTheFighter) {
  run(0.5f);
  Pull* pull = scene.findObjectOfType<Pull>();
  ASSERT_TRUE(pull && pull->JS);
  EnemyManager* enemy = nullptr;
  for (int i = 0; i < 600 && !enemy; ++i) {
    scene.frame(1 / 60.f);
    enemy = liveEnemy();
  }
  ASSERT_NE(enemy, nullptr);
  PlayerManager* player = scene.findObjectOfType<PlayerManager>();
  ASSERT_NE(player, nullptr);
  Object* chest = player->object().find("Chest");
  ASSERT_NE(chest, nullptr);
  float before = std::abs(chest->position().x - enemy->object().find("Chest")->position().x);
  run(0.3f);
  // The stick is held by the bot's own finger and points at the enemy's side.
  Joystick* js = pull->JS.get();
  EXPECT_TRUE(js->held());
  EXPECT_EQ(js->pointerId(), bot->stickFinger);
  float toward = enemy->object().find("Chest")->position().x - chest->position().x;
  if (std::abs(toward) > bot->overshoot) {
    EXPECT_GT(js->Horizontal() * toward, 0)
        << "stick " << js->Horizontal() << " enemy at " << toward;
  }
  EXPECT_GE(std::abs(js->Horizontal()), 0.2f);  // a full digital deflection for the drag
  run(1.0f);
  float after = std::abs(chest->position().x - enemy->object().find("Chest")->position().x);
  EXPECT_LT(after, std::max(before, bot->overshoot * 1.5f));
  EXPECT_NE(pull->InputX, 0);
}

TEST_F(PlayerBotTest, LowHealthMakesItTapHealWhichSpendsAPowerAndHeals) {
  run(0.5f);
  PlayerManager* player = scene.findObjectOfType<PlayerManager>();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(player->setJoy) << "the fighter found the battle screen's power panel";
  auto* hud = dynamic_cast<SetSkillController*>(player->setJoy.get());
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hud->pow1, nullptr);
  int owned = hud->pow1->amount, offered = hud->cloneSpeel1;
  ASSERT_GT(offered, 0);
  // Wait until an enemy is in the arena: the bot plays only a live match.
  for (int i = 0; i < 600 && !liveEnemy(); ++i) scene.frame(1 / 60.f);
  player->HP = player->maxHP * 0.2f;
  float low = player->HP;
  run(0.2f);
  EXPECT_EQ(bot->heals, 1);
  EXPECT_EQ(hud->pow1->amount, owned - 1);
  EXPECT_EQ(hud->cloneSpeel1, offered - 1);
  EXPECT_GT(player->HP, low);
  // Healthy again: no second heal on the next frames.
  player->HP = player->maxHP;
  run(3.0f);
  EXPECT_EQ(bot->heals, 1);
}

TEST_F(PlayerBotTest, UnarmedItGoesToTheDroppedWeaponAndPicksItUp) {
  run(0.5f);
  PlayerManager* player = scene.findObjectOfType<PlayerManager>();
  auto* pick = player ? dynamic_cast<PickWeapon*>(player->pick.get()) : nullptr;
  ASSERT_TRUE(pick);
  ASSERT_TRUE(pick->weaponController) << "armed with the default weapon at start";
  // The player throws the sword away (as the throw button does).
  pick->setThrow();
  run(0.1f);
  ASSERT_FALSE(pick->weaponController);
  ASSERT_FALSE(scene.findAllWithTag("unweapon").empty());
  for (int i = 0; i < 60 * 8 && !pick->weaponController; ++i) scene.frame(1 / 60.f);
  EXPECT_GE(bot->picks, 1);
  EXPECT_TRUE(pick->weaponController) << "armed again by the bot's pick tap";
}

// A weapon without a skill (here the sword with its skill taken away): however close the
// enemy, the skill button is never worth a tap.
TEST_F(PlayerBotTest, AWeaponWithoutASkillIsNeverFired) {
  run(0.5f);
  PlayerManager* player = scene.findObjectOfType<PlayerManager>();
  auto* pick = player ? dynamic_cast<PickWeapon*>(player->pick.get()) : nullptr;
  ASSERT_TRUE(pick && pick->weaponController);
  WeaponController* sword = pick->weaponController.get();
  sword->skill = Ref<Object>();
  ASSERT_FALSE(sword->skillOther);
  bool enemyClose = false;
  for (int i = 0; i < 60 * 15; ++i) {
    scene.frame(1 / 60.f);
    if (EnemyManager* e = liveEnemy())
      enemyClose |= (e->object().position() - player->object().position()).length() < 3;
  }
  EXPECT_TRUE(enemyClose);
  EXPECT_EQ(bot->skills, 0);
}

TEST_F(PlayerBotTest, ADeadPlayerLeavesTheStickAlone) {
  run(1.5f);
  PlayerManager* player = scene.findObjectOfType<PlayerManager>();
  ASSERT_NE(player, nullptr);
  player->HP = 0;
  run(0.2f);
  Pull* pull = scene.findObjectOfType<Pull>();
  EXPECT_FALSE(pull->JS->held());
}

}  // namespace
}  // namespace hb
