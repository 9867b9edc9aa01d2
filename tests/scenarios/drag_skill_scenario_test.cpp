// Level 1 of the shipped game scene: a player holding the machete, the spear or the flying saw
// is flung across the arena by its skill, and a thrown boomerang comes back to the player's
// ragdoll and is caught.
#include <gtest/gtest.h>

#include "bot/PlayerBot.h"
#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"
#include "fighters/Pull.h"
#include "fighters/SkillTally.h"
#include "matches/game_scene_fixture.h"
#include "progression/Weapon.h"
#include "weapons/BoomerangEffect.h"
#include "weapons/PickWeapon.h"
#include "weapons/WeaponController.h"

namespace hb::testing {
namespace {

class DragSkillScenario : public GameSceneTest {
 protected:
  /// Level 1 with weapon `id` equipped; returns the player's weapon.
  WeaponController* armed(const std::string& id) {
    for (Weapon* w : assets->all<Weapon>()) w->checkUse = w->id == id;
    std::string why;
    match = startLevelMatch(*scene, 1, &why);
    EXPECT_NE(match, nullptr) << why;
    if (!match) return nullptr;
    frames(2);
    player = match->playerManager.get();
    if (!player) return nullptr;
    return player->object().getComponent<PickWeapon>()->weaponController.get();
  }

  Local* match = nullptr;
  PlayerManager* player = nullptr;
};

TEST_F(DragSkillScenario, TheDraggingSkillsFlingThePlayersBody) {
  for (const char* id : {"09", "05", "27"}) {
    SCOPED_TRACE(id);
    WeaponController* weapon = armed(id);
    ASSERT_NE(weapon, nullptr);
    ASSERT_TRUE(weapon->skill);
    frames(60);  // let the ragdoll settle
    Pull* pull = scene->findObjectOfType<Pull>();
    ASSERT_NE(pull, nullptr);
    ASSERT_TRUE(pull->rigi);
    Object* dragged = &pull->rigi->object();
    Vec2 start = dragged->position();
    weapon->Skill();
    float farthest = 0;
    for (int i = 0; i < 30; ++i) {
      frames(1);
      farthest = std::max(farthest, Vec2::distance(dragged->position(), start));
    }
    EXPECT_GT(farthest, 1.5f) << "the skill did not move its holder";
    restart();
  }
}

TEST_F(DragSkillScenario, AThrownBoomerangComesBackToThePlayerAndIsCaught) {
  WeaponController* weapon = armed("16");
  ASSERT_NE(weapon, nullptr);
  frames(60);
  player->HP = 1e6f;
  weapon->Skill();
  frames(1);
  auto throws = scene->findObjectsOfType<BoomerangEffect>();
  ASSERT_EQ(throws.size(), 1u);
  BoomerangEffect* boomerang = throws[0];
  Ref<Object> ref(&boomerang->object());
  EXPECT_EQ(boomerang->target.get(), &player->object());
  bool returned = false;
  int i = 0;
  for (; i < 60 * 9 && ref; ++i) {
    returned = returned || boomerang->checkGoBack;
    frames(1);
  }
  EXPECT_TRUE(returned) << "it never hit anything";
  EXPECT_FALSE(ref) << "it was never caught";
  EXPECT_LT(i, 60 * 9) << "it expired instead of being caught";
}

// The bot fights level 1 with each of these weapons, and the skill is pressed every second
// besides (it fires whenever its cooldown allows): the skills launch in the real arena,
// against moving enemies, without a single error.
TEST_F(DragSkillScenario, EveryDraggingAreaAndBeamWeaponFightsALevelWithoutAnError) {
  for (const char* id :
       {"03", "05", "09", "16", "23", "27", "29", "30", "31", "32", "33", "34", "40"}) {
    SCOPED_TRACE(id);
    WeaponController* weapon = armed(id);
    ASSERT_NE(weapon, nullptr);
    player->HP = 1e6f;
    auto* bot = scene->create("Bot")->addComponent<PlayerBot>();
    bot->healBelow = bot->shieldBelow = bot->blastBelow = -1;
    log->clear();
    Ref<WeaponController> held(weapon);
    for (int second = 0; second < 20; ++second) {
      if (held) held->Skill();
      frames(60);
    }
    const SkillTally* tally = SkillTally::find(*scene);
    ASSERT_NE(tally, nullptr) << "no skill was fired";
    EXPECT_GT(tally->skillShots, 0);
    // (The test scene has no sound bank: players say so for every sound, which is no fault.)
    for (const auto& line : log->lines()) {
      if (line.text.find("no sound named") == std::string::npos) {
        EXPECT_NE(line.level, Log::Level::Error) << line.text;
      }
    }
    restart();
  }
}

}  // namespace
}  // namespace hb::testing
