// How a match looks to the person playing it: the camera never loses the fight or shows past
// the arena, and the first enemy walks in at once. Played on the shipped game scene, the player
// bot at the controls, in the first level of every tier.
#include <gtest/gtest.h>

#include <string>

#include "bot/PlayerBot.h"
#include "engine/core/Object.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SpriteRenderer.h"
#include "fighters/AnimationController.h"
#include "fighters/AnimationControllerEnemy.h"
#include "fighters/EnemyManager.h"
#include "matches/CameraBounds.h"
#include "matches/MultipleTargetsCamera.h"
#include "matches/game_scene_fixture.h"

namespace hb::testing {
namespace {

class MatchLook : public GameSceneTest, public ::testing::WithParamInterface<int> {
 protected:
  Local* start(int level) {
    std::string why;
    Local* match = startLevelMatch(*scene, level, &why);
    EXPECT_NE(match, nullptr) << why;
    return match;
  }
};

// Over a bot's fight of 20 s, every frame: the whole view inside the arena, the ground's top
// edge in the view, and every fighter the framer follows (the player first of all) inside it.
TEST_P(MatchLook, TheViewHoldsTheFightersAndTheGroundAndStaysInsideTheArena) {
  scene->create("Bots")->addComponent<PlayerBot>();
  Local* match = start(GetParam());
  ASSERT_NE(match, nullptr);
  frames(1);
  Camera* cam = Camera::main(*scene);
  ASSERT_NE(cam, nullptr);
  MultipleTargetsCamera* framer = MultipleTargetsCamera::Instance();
  ASSERT_NE(framer, nullptr);
  int checked = 0, enemiesSeen = 0;
  constexpr float kEps = 1e-3f;
  for (int f = 0; f < 20 * 60 && !match->checkEnemy; ++f) {
    frames(1);
    CameraBounds* arena = CameraBounds::current();
    ASSERT_NE(arena, nullptr);
    PlayerManager* player = match->playerManager.get();
    if (!player || player->HP <= 0) break;
    SCOPED_TRACE("frame " + std::to_string(f));
    Vec2 c = cam->object().position(), h = cam->halfExtents();
    Vec2 lo = c - h, hi = c + h;
    ASSERT_GE(lo.x, arena->min.x - kEps);
    ASSERT_LE(hi.x, arena->max.x + kEps);
    ASSERT_GE(lo.y, arena->min.y - kEps);
    ASSERT_LE(hi.y, arena->max.y + kEps);
    ASSERT_LT(lo.y, arena->floor) << "the ground is out of the picture";
    ASSERT_EQ(cam->object().rotation(), 0);
    auto inView = [&](Vec2 p) { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; };
    // Every drawn body part of the player, and of each fighter the framer follows.
    auto partsInView = [&](Object& fighter) {
      for (SpriteRenderer* part : fighter.getComponentsInChildren<SpriteRenderer>()) {
        if (!part->getComponent<AnimationController>() &&
            !part->getComponent<AnimationControllerEnemy>())
          continue;
        Vec2 p = part->object().position();
        ASSERT_TRUE(inView(p)) << fighter.name << "/" << part->object().name << " at " << p.x
                               << ", " << p.y << "; view " << lo.x << ", " << lo.y << " .. " << hi.x
                               << ", " << hi.y;
      }
    };
    partsInView(player->object());
    for (const Ref<Object>& t : framer->targets) {
      if (!t) continue;
      partsInView(*t);
      if (t->getComponent<EnemyManager>()) ++enemiesSeen;
    }
    if (::testing::Test::HasFatalFailure()) return;
    ++checked;
  }
  EXPECT_GT(checked, 5 * 60) << "the fight ended before it showed anything";
  EXPECT_GT(enemiesSeen, 0);
}

// The first enemy of a level stands in the arena within 2 s of the level's start.
TEST_P(MatchLook, TheFirstEnemyArrivesWithinTwoSeconds) {
  Local* match = start(GetParam());
  ASSERT_NE(match, nullptr);
  frames(1);
  ASSERT_TRUE(match->object().getComponentsInChildren<EnemyManager>().empty());
  seconds(2);
  EXPECT_FALSE(match->object().getComponentsInChildren<EnemyManager>().empty());
}

// The first level of each tier: Beginner, Intermediate, Advance, Expert, Master.
INSTANTIATE_TEST_SUITE_P(Tiers, MatchLook, ::testing::Values(1, 10, 19, 28, 37));

}  // namespace
}  // namespace hb::testing
