// Level 1 of the shipped game scene with a weapon equipped (the pistol, and the wooden sword
// every player starts with): the player bot plays, but the weapon's touch and the fists do no
// harm, so the enemy it kills falls to the weapon's skill alone, fired from the battle screen's
// skill button when an enemy stands in its line.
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

struct SkilledWeapon {
  const char* id;
  const char* skill;
};

class SkillKillWith : public GameSceneTest, public ::testing::WithParamInterface<SkilledWeapon> {};

TEST_P(SkillKillWith, APlayerKillsAnEnemyBySkillAlone) {
  const SkilledWeapon& held = GetParam();
  for (Weapon* w : assets->all<Weapon>()) w->checkUse = w->id == held.id;
  std::string why;
  Local* match = startLevelMatch(*scene, 1, &why);
  ASSERT_NE(match, nullptr) << why;
  match->damagebase = 0;
  frames(2);
  PlayerManager* player = match->playerManager.get();
  ASSERT_NE(player, nullptr);
  WeaponController* weapon = player->object().getComponent<PickWeapon>()->weaponController.get();
  ASSERT_NE(weapon, nullptr);
  ASSERT_EQ(weapon->id, held.id);
  ASSERT_TRUE(weapon->skill);
  EXPECT_EQ(weapon->skill->name, held.skill);

  auto* bot = scene->create("Bot")->addComponent<PlayerBot>();
  bot->healBelow = bot->shieldBelow = bot->blastBelow = -1;  // no powers: skills only
  player->HP = 1e6f;                                         // the player outlasts the fight
  for (int i = 0; i < 60 * 90 && match->sumKills < 1; ++i) {
    // Touches and fists cost nothing: only the skill's Damage2 can lower an enemy's health.
    weapon->DamageWeapon = 0;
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

INSTANTIATE_TEST_SUITE_P(Weapons, SkillKillWith,
                         ::testing::Values(SkilledWeapon{"06", "Skill_Bullet"},
                                           SkilledWeapon{"01", "Skill_DestroyBullet"}),
                         [](const auto& info) { return std::string("Weapon") + info.param.id; });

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
