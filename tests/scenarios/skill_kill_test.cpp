// Level 1 of the shipped game scene with the pistol equipped: the player bot plays, but the
// pistol's touch and the fists do no harm, so the enemy it kills falls to the pistol's skill
// alone, fired from the battle screen's skill button when an enemy stands in its line.
#include <gtest/gtest.h>

#include "bot/PlayerBot.h"
#include "engine/core/Object.h"
#include "fighters/EnemyManager.h"
#include "fighters/SkillTally.h"
#include "matches/SystemDamage.h"
#include "matches/game_scene_fixture.h"
#include "progression/Weapon.h"
#include "weapons/PickWeapon.h"
#include "weapons/WeaponController.h"

namespace hb::testing {
namespace {

using SkillKill = GameSceneTest;

TEST_F(SkillKill, APistolHoldingPlayerKillsAnEnemyBySkillAlone) {
  for (Weapon* w : assets->all<Weapon>()) w->checkUse = w->id == "06";
  std::string why;
  Local* match = startLevelMatch(*scene, 1, &why);
  ASSERT_NE(match, nullptr) << why;
  match->damagebase = 0;
  frames(2);
  PlayerManager* player = match->playerManager.get();
  ASSERT_NE(player, nullptr);
  WeaponController* pistol = player->object().getComponent<PickWeapon>()->weaponController.get();
  ASSERT_NE(pistol, nullptr);
  ASSERT_EQ(pistol->id, "06");
  ASSERT_TRUE(pistol->skill);
  EXPECT_EQ(pistol->skill->name, "Skill_Bullet");

  auto* bot = scene->create("Bot")->addComponent<PlayerBot>();
  bot->healBelow = bot->shieldBelow = bot->blastBelow = -1;  // no powers: skills only
  player->HP = 1e6f;                                         // the player outlasts the fight
  for (int i = 0; i < 60 * 90 && match->sumKills < 1; ++i) {
    // Touches and fists cost nothing: only the skill's Damage2 can lower an enemy's health.
    pistol->DamageWeapon = 0;
    if (SystemDamage* sys = SystemDamage::instance.get()) sys->damageBase = 0;
    frames(1);
  }
  const SkillTally* tally = SkillTally::find(*scene);
  ASSERT_NE(tally, nullptr);
  EXPECT_GE(match->sumKills, 1);
  EXPECT_GT(tally->skillShots, 0);
  EXPECT_GT(tally->skillHits, 0);
  EXPECT_GT(bot->skills, 0);
}

// Enemies armed with the pistol fire its skill through their AI's skill timer, on the enemy
// side: the round carries "skillE" on the enemy weapons' layer.
TEST_F(SkillKill, EnemiesFireTheirSkillsThroughTheirAiTimer) {
  std::string why;
  Local* match = startLevelMatch(*scene, 1, &why);
  ASSERT_NE(match, nullptr) << why;
  match->weaponsE = {"06"};
  frames(2);
  PlayerManager* player = match->playerManager.get();
  ASSERT_NE(player, nullptr);
  player->HP = 1e6f;
  int enemyRounds = 0;
  for (int i = 0; i < 60 * 40 && enemyRounds == 0; ++i) {
    frames(1);
    for (const auto& o : scene->roots()) {
      if (o->name != "Skill_Bullet") continue;
      Object* round = o->children().size() > 1 ? o->children()[1].get() : nullptr;
      if (round && round->tag == "skillE" && round->layer == 10) ++enemyRounds;
    }
  }
  EXPECT_GT(enemyRounds, 0);
  // The player's side launched nothing.
  const SkillTally* tally = SkillTally::find(*scene);
  EXPECT_EQ(tally ? tally->skillShots : 0, 0);
}

}  // namespace
}  // namespace hb::testing
