// Beginner level 1 on the real data: the player and every spawned enemy hold their weapons from
// the start, a held sword that is put onto an enemy hurts it through the damage relay, and a
// dead enemy's sword lies as inert ground.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/Json.h"
#include "engine/data/Prefs.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "fighters/EnemyManager.h"
#include "fighters/PlayerManager.h"
#include "matches/LevelMatchSetup.h"
#include "matches/Local.h"
#include "matches/SetSkillController.h"
#include "matches/SystemDamage.h"
#include "progression/Weapon.h"
#include "support/data_folder.h"
#include "support/game_scene_load.h"
#include "support/program_run.h"
#include "weapons/CreateWeaponE.h"
#include "weapons/PickWeapon.h"
#include "weapons/WeaponController.h"

namespace {

using namespace hb;

class ArmedFighters : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    dir = data.path();
  }

  /// Runs the headless game on level 1 with seed 1 for `frames` frames; its summary.
  Value headless(int frames) {
    std::string summary = dir + "/summary.json";
    std::vector<std::string> args = {
        "--headless", "--level", "1",          "--frames", std::to_string(frames), "--seed", "1",
        "--summary",  summary,   "--data-dir", dir};
    support::ProgramRun run = support::runProgram(args);
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    std::string why;
    auto v = json::readFile(summary, &why);
    EXPECT_TRUE(v) << why;
    return v ? *v : Value();
  }

  /// The game scene loaded in-process with level 1 started.
  Local* startLevelOne() {
    EXPECT_TRUE(data.use(scene.sharedServices()));
    scene.random().seed(1);
    LoadResult loaded = support::loadGameScene(scene, assets);
    EXPECT_TRUE(loaded.ok()) << loaded.text();
    std::string why;
    Local* level = startLevelMatch(scene, 1, &why);
    EXPECT_NE(level, nullptr) << why;
    return level;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) scene.frame(1 / 60.f);
  }

  Log::Capture log;
  support::DataFolder data{"hb-armed"};
  std::string dir;
  AssetRegistry assets;
  Scene scene;
};

TEST_F(ArmedFighters, TheHeadlessGameStartsThePlayerAndEveryEnemyArmed) {
  // Level 1 arms its enemies from this list.
  auto levelWeapon = [](const std::string& id) { return id == "01" || id == "04" || id == "44"; };
  // Past the first spawn (5 s): the player holds "01", and the level's enemy one of its own.
  Value early = headless(400);
  EXPECT_EQ(early["playerWeapon"].asString(), "01");
  ASSERT_EQ(early["enemyWeapons"].size(), 1u);
  EXPECT_PRED1(levelWeapon, early["enemyWeapons"][0].asString());

  // A long unsteered match: the sides strike each other with their weapons, and every enemy
  // in the arena at the end holds one.
  Value late = headless(3000);
  for (size_t i = 0; i < late["enemyWeapons"].size(); ++i)
    EXPECT_PRED1(levelWeapon, late["enemyWeapons"][i].asString()) << i;
  EXPECT_GT(late["hits"].asNumber(), 0);
  EXPECT_LT(late["playerHP"].asNumber(), 100);
}

TEST_F(ArmedFighters, HeldSwordsStrikeThroughTheRelayAndADeadEnemysSwordIsInertGround) {
  Local* level = startLevelOne();
  ASSERT_NE(level, nullptr);
  // Its enemies carry the wooden sword at the sword's own damage.
  level->weaponsE = {"01"};
  level->damagebase = 0;
  frames(2);
  PlayerManager* player = scene.findObjectOfType<PlayerManager>();
  ASSERT_NE(player, nullptr);
  PickWeapon* picker = player->object().getComponent<PickWeapon>();
  WeaponController* sword = picker->weaponController.get();
  ASSERT_NE(sword, nullptr);
  // The battle screen's throw/pick button is the picker's label; an armed player may throw.
  ASSERT_TRUE(picker->text);
  EXPECT_EQ(picker->text->text, "Throw");
  EXPECT_EQ(sword->id, "01");
  EXPECT_EQ(sword->object().parent()->name, "LowerArm_L");
  EXPECT_EQ(sword->object().tag, "weapon");
  EXPECT_EQ(sword->object().layer, 8);
  EXPECT_EQ(sword->object().getComponent<RigidBody>(), nullptr);
  const float swordDamage = assets.get<Weapon>("01")->damage;
  ASSERT_GT(swordDamage, 0);
  EXPECT_FLOAT_EQ(SystemDamage::instance->trueDamagePlayer, swordDamage);

  // The first enemy arrives at 5 s, armed with "01": a trigger for its first
  // second, solid afterwards.
  EnemyManager* enemy = nullptr;
  for (int i = 0; i < 60 * 8 && !enemy; ++i) {
    frames(1);
    enemy = level->object().getComponentInChildren<EnemyManager>();
  }
  ASSERT_NE(enemy, nullptr);
  frames(2);
  WeaponController* enemySword =
      enemy->object().getComponent<CreateWeaponE>()->weaponController.get();
  ASSERT_NE(enemySword, nullptr);
  EXPECT_EQ(enemySword->id, "01");
  EXPECT_EQ(enemySword->object().tag, "weaponEnemy");
  EXPECT_EQ(enemySword->object().layer, 10);
  EXPECT_FLOAT_EQ(enemy->trueDamage, swordDamage);
  ASSERT_FALSE(enemySword->allCol.empty());
  EXPECT_TRUE(enemySword->allCol.front()->isTrigger);
  frames(70);
  EXPECT_FALSE(enemySword->allCol.front()->isTrigger);
  ASSERT_EQ(enemy->object().find("Chest")->layer, 11);

  // Put the player's forearm so that the blade crosses the enemy's chest for the next step.
  Object* chest = enemy->object().find("Chest");
  Object* arm = player->object().find("LowerArm_L");
  ASSERT_TRUE(chest && arm);
  float hpBefore = enemy->HP;
  float hitsBefore = level->sumHits;
  arm->setPosition(chest->position() + Vec2{0, -0.2f});
  frames(2);
  EXPECT_FLOAT_EQ(enemy->trueReceiveDamage, swordDamage);
  EXPECT_LT(enemy->HP, hpBefore);
  EXPECT_GT(level->sumHits, hitsBefore);

  // Killed, and (as in 70 of 100 deaths) its AI does not throw the sword away: the sword
  // stays in the dead hand as inert ground.
  Ref<WeaponController> kept(enemySword);
  enemy->ai = nullptr;
  enemy->HP = 1;
  enemy->Damage(1);
  frames(2);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->object().tag, "ground");
  EXPECT_EQ(kept->object().layer, 0);
  EXPECT_TRUE(kept->object().activeInHierarchy());
}

TEST_F(ArmedFighters, ThePlayerThrowsItsSwordWithTheButtonAndPicksUpWhereItLanded) {
  Local* level = startLevelOne();
  ASSERT_NE(level, nullptr);
  frames(2);
  PlayerManager* player = scene.findObjectOfType<PlayerManager>();
  ASSERT_NE(player, nullptr);
  PickWeapon* picker = player->object().getComponent<PickWeapon>();
  ASSERT_TRUE(picker->setJoy && picker->setJoy->thowAndPick && picker->text);
  Button& press = *picker->setJoy->thowAndPick;
  // Lift the fighter so that its sword hangs clear of the floor and may be thrown.
  for (RigidBody* rb : player->object().getComponentsInChildren<RigidBody>())
    rb->object().setPosition(rb->object().position() + Vec2{0, 2});
  frames(1);
  press.invoke();
  EXPECT_EQ(picker->text->text, "Pick");
  frames(1);
  EXPECT_FALSE(picker->weaponController);

  // The copy falls, lands under the level as a pickup of "01".
  WeaponController* lying = nullptr;
  for (int i = 0; i < 60 * 4 && !lying; ++i) {
    frames(1);
    for (WeaponController* w : level->object().getComponentsInChildren<WeaponController>())
      if (w->object().layer == 12) lying = w;
  }
  ASSERT_NE(lying, nullptr);
  EXPECT_EQ(lying->id, "01");
  EXPECT_EQ(lying->object().tag, "unweapon");
  Ref<Object> pickupObject(&lying->object());

  // The fighter's reach sensor on the root is brought over it; the next press picks it up.
  player->object().setPosition(lying->object().position());
  frames(2);
  EXPECT_TRUE(picker->checkWeapon);
  press.invoke();
  EXPECT_EQ(picker->text->text, "Throw");
  ASSERT_TRUE(picker->weaponController);
  frames(3);
  EXPECT_EQ(picker->weaponController->id, "01");
  EXPECT_EQ(picker->weaponController->object().tag, "weapon");
  EXPECT_FALSE(pickupObject);
}

}  // namespace
