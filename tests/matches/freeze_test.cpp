/*
 * Runs the same two freeze scenarios against both match components, Local and LocalForSurvival,
 * through one typed fixture. SetUp puts a match in the scene with the player beneath it; each test
 * adds enemies beneath the match or outside it, runs one frame, calls Freeze on the player and
 * reads each enemy's body type and AI switch. Time passes only in fixed 1/60 s frames, so the
 * three-second hold is checked from both sides by frame count.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "fighters/AI.h"
#include "fighters/EnemyManager.h"
#include "fighters/PlayerManager.h"
#include "matches/Local.h"
#include "matches/LocalForSurvival.h"
#include "matches/SystemDamage.h"

// The player's freeze power as the level match and the survival match serve it.

namespace {

using namespace hb;

template <class Match>
class FreezeTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1 / 60.f;

  void SetUp() override {
    Log::setEcho(false);
    auto* sys = scene.create("SystemDamage")->addComponent<SystemDamage>();
    arena = scene.create("Match");
    auto* match = arena->addComponent<Match>();
    // The members set here are needed for Local alone; if constexpr discards the branch for the
    // other match type, which therefore need not have them.
    if constexpr (std::is_same_v<Match, Local>) {
      match->system = sys;
      match->TimeToCheckEnemys = 1e9f;  // these tests place their own enemies
    }
    Object* p = scene.create("Player", arena);
    p->tag = "player";
    p->addComponent<RigidBody>()->gravityScale = 0;
    player = p->addComponent<PlayerManager>();
  }

  Object* enemy(Object* parent, float x) {
    Object* e = scene.create("Enemy", parent);
    e->tag = "enemy";
    e->setPosition({x, 0});
    e->addComponent<RigidBody>()->gravityScale = 0;
    e->addComponent<EnemyManager>();
    e->addComponent<AI>();
    return e;
  }

  // Not the opposite of moving(): a static body whose AI still runs satisfies neither, so a freeze
  // or thaw that does half its work fails the test.
  static bool frozen(Object* e) {
    return e->getComponent<RigidBody>()->bodyType == RigidBody::BodyType::Static &&
           !e->getComponent<AI>()->enabled();
  }
  static bool moving(Object* e) {
    return e->getComponent<RigidBody>()->bodyType == RigidBody::BodyType::Dynamic &&
           e->getComponent<AI>()->enabled();
  }

  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) scene.frame(kFrame);
  }
  // Adding 0.5 rounds to the nearest frame: 2.9 s becomes 174 frames, where plain truncation could
  // drop one to float error.
  void runSeconds(float s) { frame(static_cast<int>(s / kFrame + 0.5f)); }

  Log::Capture log;
  Scene scene;
  Object* arena = nullptr;
  PlayerManager* player = nullptr;
};

struct MatchName {
  template <class Match>
  static std::string GetName(int) {
    return std::is_same_v<Match, Local> ? "Level" : "Survival";
  }
};
using Matches = ::testing::Types<Local, LocalForSurvival>;
TYPED_TEST_SUITE(FreezeTest, Matches, MatchName);

TYPED_TEST(FreezeTest, EnemiesBelowTheMatchStandStillForThreeSecondsThenMoveAgain) {
  Object* a = this->enemy(this->arena, -4);
  Object* b = this->enemy(this->arena, 4);
  Object* elsewhere = this->enemy(nullptr, 20);  // not in this match
  this->frame();
  this->player->Freeze();
  EXPECT_TRUE(this->frozen(a));
  EXPECT_TRUE(this->frozen(b));
  EXPECT_TRUE(this->moving(elsewhere));
  this->runSeconds(2.9f);
  EXPECT_TRUE(this->frozen(a));
  EXPECT_TRUE(this->frozen(b));
  this->runSeconds(0.2f);
  EXPECT_TRUE(this->moving(a));
  EXPECT_TRUE(this->moving(b));
}

TYPED_TEST(FreezeTest, ASecondFreezeASecondLaterIsCutShortByTheFirstThaw) {
  Object* a = this->enemy(this->arena, -4);
  this->frame();
  this->player->Freeze();
  this->runSeconds(1);
  // Made at frame 60, this freeze would hold until frame 240 by itself; the first one's thaw at
  // frame 180 releases the enemy earlier.
  this->player->Freeze();
  EXPECT_TRUE(this->frozen(a));
  this->runSeconds(2.1f);  // 3.1 s after the first freeze
  EXPECT_TRUE(this->moving(a));
  this->runSeconds(1);  // the second thaw changes nothing
  EXPECT_TRUE(this->moving(a));
}

}  // namespace
