/*
 * Steps small scenes at 60 frames a second and checks how the view follows a group of targets, how
 * hits shake the camera and how slow motion returns to full speed. Framing and Shaking build the
 * scenes, and the tests then change targets, timers or the time scale between frames. Long runs
 * check the value that is settled on, while checks inside a loop follow the path toward it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/CameraNoise.h"
#include "engine/gfx/CameraRig.h"
#include "level_fixture.h"
#include "matches/CameraShakeController.h"
#include "matches/MultipleTargetsCamera.h"
#include "matches/TimeController.h"

namespace {

using hb::Object;
using hb::Vec2;

constexpr float kFrame = 1 / 60.f;

void run(hb::Scene& s, float seconds) {
  // Adding 0.5 rounds to the nearest whole frame, so 0.25 s gives 15 frames even if the division
  // lands just below 15.
  for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) s.frame(kFrame);
}

// A camera and a framer with the default settings; the camera starts at size 9.
struct Framing {
  // The scene owns the camera and the framer, so both pointers are good only as long as this
  // struct lives.
  hb::Scene scene;
  hb::Camera* camera = nullptr;
  hb::MultipleTargetsCamera* framer = nullptr;

  Framing() {
    camera = scene.create("Main Camera")->addComponent<hb::Camera>();
    camera->orthographicSize = 9;
    framer = scene.create("Group")->addComponent<hb::MultipleTargetsCamera>();
    framer->camera = camera;
  }
  Object* target(Vec2 at) {
    Object* t = scene.create("Target");
    t->setPosition(at);
    framer->AddTarget(t);
    return t;
  }
};

// ---- framing ---------------------------------------------------------------------------------

struct ZoomCase {
  // This is the offset from the first target to the second, so its parts are the width and height
  // of the group.
  Vec2 spread;
  // From a spread of 10 the goals follow 7 + 8 * spread / 20 up to a limit of 15: 12 gives 11.8,
  // 20 gives 15, and 35 stays at 15.
  float goalSize;
};

class ZoomGoal : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomGoal, TheViewSettlesOnTheSizeOfTheSpread) {
  Framing f;
  f.target({-3, 1});
  f.target(Vec2{-3, 1} + GetParam().spread);
  run(f.scene, 10);
  EXPECT_NEAR(f.camera->orthographicSize, GetParam().goalSize, 1e-3f);
}

// The view holds its smallest size below 10 units and jumps to 11 at 10 (no gradual rise);
// the larger of width and height counts.
INSTANTIATE_TEST_SUITE_P(Spreads, ZoomGoal,
                         ::testing::Values(ZoomCase{{9.9f, 0}, 7}, ZoomCase{{10, 0}, 11},
                                           ZoomCase{{3, 12}, 11.8f}, ZoomCase{{20, 0}, 15},
                                           ZoomCase{{35, 2}, 15}));

TEST(MultipleTargetsCamera, OneTargetIsReachedByAGlideThatNeverPassesIt) {
  {
    // Half a smoothing time in, a critically damped glide has covered about a quarter of the
    // way.
    Framing g;
    g.target({10, 0});
    run(g.scene, 0.25f);
    // A critically damped glide covers 1 - (1 + k) * exp(-k) of the way, with k = 1 at this
    // moment. That is about 0.264, so x should be near 2.64.
    EXPECT_NEAR(g.framer->object().position().x, 10 * (1 - 2 * std::exp(-1.0f)), 0.2f);
  }
  Framing f;
  f.target({10, -4});
  // The framer starts at the origin. Comparing each frame with the one before shows that it never
  // turns back, and the fixed bounds show that it never passes the target.
  float lastX = 0, lastY = 0;
  for (int i = 0; i < 300; ++i) {
    f.scene.frame(kFrame);
    Vec2 p = f.framer->object().position();
    ASSERT_GE(p.x, lastX) << "frame " << i;
    ASSERT_LE(p.x, 10) << "frame " << i;
    ASSERT_LE(p.y, lastY) << "frame " << i;
    ASSERT_GE(p.y, -4) << "frame " << i;
    lastX = p.x;
    lastY = p.y;
  }
  EXPECT_NEAR(lastX, 10, 0.01f);
  EXPECT_NEAR(lastY, -4, 0.01f);
  run(f.scene, 5);
  // A single target has no spread, so the view shrinks from 9 to its smallest size.
  EXPECT_NEAR(f.camera->orthographicSize, 7, 1e-3f);
}

TEST(MultipleTargetsCamera, AGoalThatJumpsBackIsNotPassedEither) {
  Framing f;
  Object* t = f.target({20, 0});
  run(f.scene, 0.3f);  // gliding fast toward 20
  float x0 = f.framer->object().position().x;
  // The speed built up toward 20 would carry the camera past a goal only half a unit away if
  // nothing held it back.
  t->setPosition({x0 + 0.5f, 0});  // the goal is now just ahead of the camera
  for (int i = 0; i < 120; ++i) {
    f.scene.frame(kFrame);
    ASSERT_LE(f.framer->object().position().x, x0 + 0.5f + 1e-4f) << "frame " << i;
  }
  EXPECT_NEAR(f.framer->object().position().x, x0 + 0.5f, 0.01f);
}

TEST(MultipleTargetsCamera, WithNoTargetsNothingMovesAndTargetsCanLeave) {
  Framing f;
  // The position is away from the origin, so a framer that moved to a default centre would be
  // noticed.
  f.framer->object().setPosition({1, 2});
  run(f.scene, 1);
  EXPECT_EQ(f.framer->object().position(), (Vec2{1, 2}));
  EXPECT_FLOAT_EQ(f.camera->orthographicSize, 9);

  Object* a = f.target({-8, 0});
  f.framer->AddTarget(a);  // added twice, framed once
  Object* b = f.target({8, 0});
  EXPECT_EQ(f.framer->targets.size(), 2u);
  run(f.scene, 10);
  EXPECT_NEAR(f.framer->object().position().x, 0, 0.01f);
  // The targets are 16 apart, which gives 7 + 6.4 = 13.4.
  EXPECT_NEAR(f.camera->orthographicSize, 7 + 8 * 16 / 20.f, 1e-3f);

  f.framer->RemoveTarget(b);
  f.scene.destroy(a);  // destroyed without leaving: dropped, not framed where it was
  run(f.scene, 1);
  EXPECT_TRUE(f.framer->targets.empty());
}

TEST(MultipleTargetsCamera, TheFirstFramerStaysTheOnlyOne) {
  Framing f;
  EXPECT_EQ(hb::MultipleTargetsCamera::Instance(), f.framer);
  Object* second = f.scene.create("Second");
  // The reference turns empty when the object is destroyed, which a plain pointer could not show.
  hb::Ref<Object> secondRef(second);
  second->addComponent<hb::MultipleTargetsCamera>();
  f.scene.frame(kFrame);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(hb::MultipleTargetsCamera::Instance(), f.framer);
}

class FramedFighters : public LevelFixture {};

TEST_F(FramedFighters, FightersAreFramedFromTheirStartUntilTheirDeath) {
  auto* framer = scene.create("Group")->addComponent<hb::MultipleTargetsCamera>();
  level->numberEnemysMapHave = 2;
  level->AmoutEnemysAccepted = 1;
  level->TimeToCheckEnemys = 1;
  auto framed = [&](Object& o) {
    return std::ranges::any_of(framer->targets, [&](const auto& r) { return r.get() == &o; });
  };
  // The enemy check comes after 1 s, so 1.1 s is just long enough for the first enemy, and the
  // limit of one holds the second back.
  runSeconds(1.1f);
  ASSERT_EQ(enemies().size(), 1u);
  hb::EnemyManager* enemy = enemies().front();
  EXPECT_TRUE(framed(player->object()));
  EXPECT_TRUE(framed(enemy->object()));
  EXPECT_EQ(framer->targets.size(), 2u);

  kill(enemy);
  frame(2);                                   // the kill report
  EXPECT_TRUE(enemy->object().activeSelf());  // still falling apart on screen...
  EXPECT_FALSE(framed(enemy->object()));      // ...but no longer framed
  EXPECT_TRUE(framed(player->object()));
}

// ---- shake -----------------------------------------------------------------------------------

struct Shaking {
  hb::Scene scene;
  hb::CameraNoise* noise = nullptr;
  hb::CameraShakeController* shake = nullptr;

  // Without the rig only the controller's link is left unset. The rig and its noise still exist,
  // so a test can show that the noise stays untouched.
  explicit Shaking(bool withRig = true) {
    scene.create("Main Camera")->addComponent<hb::Camera>();
    Object* rig = scene.create("CameraRig");
    auto* r = rig->addComponent<hb::CameraRig>();
    noise = rig->addComponent<hb::CameraNoise>();
    shake = scene.create("CameraShake")->addComponent<hb::CameraShakeController>();
    if (withRig) shake->VirtualCamera = r;
    scene.frame(kFrame);  // start: the noise channel is found
  }
};

TEST(CameraShakeController, TwoHitsAFifthOfASecondApartShakeForHalfASecond) {
  Shaking s;
  EXPECT_EQ(s.shake->virtualCameraNoise.get(), s.noise);
  // A value other than 2 shows that the shake itself sets the frequency.
  s.noise->frequencyGain = 0.7f;
  s.shake->activeShake();
  float shaken = 0;
  for (int i = 0; i < 60; ++i) {
    if (i == 12) s.shake->activeShake();  // 0.2 s later: the full duration again
    s.scene.frame(kFrame);
    if (s.noise->amplitudeGain > 0) {
      EXPECT_FLOAT_EQ(s.noise->amplitudeGain, 1.2f);
      EXPECT_FLOAT_EQ(s.noise->frequencyGain, 2);
      shaken += kFrame;
    }
  }
  // The second hit comes at 0.2 s and restarts the 0.3 s timer, which gives 0.5 s in all. Adding
  // the durations together would give 0.6 s. One frame of tolerance covers where the ends fall.
  EXPECT_NEAR(shaken, 0.5f, kFrame + 1e-4f);
  EXPECT_EQ(s.noise->amplitudeGain, 0);
  EXPECT_EQ(s.shake->ShakeElapsedTime, 0);
  EXPECT_FLOAT_EQ(s.noise->frequencyGain, 2);  // kept after the shake
}

TEST(CameraShakeController, WithoutARigAHitOnlySetsTheTimer) {
  Shaking s(false);
  s.shake->activeShake();
  run(s.scene, 1);
  // The timer still holds its full 0.3 s after a second, so it does not run down without a rig.
  EXPECT_FLOAT_EQ(s.shake->ShakeElapsedTime, 0.3f);
  EXPECT_EQ(s.noise->amplitudeGain, 0);
}

// ---- slow motion -----------------------------------------------------------------------------

TEST(TimeController, SlowMotionReturnsToFullSpeedInRealTime) {
  hb::Scene s;
  auto* tc = s.create("TimeController")->addComponent<hb::TimeController>();
  s.frame(kFrame);
  tc->DoSlowmotion();
  EXPECT_FLOAT_EQ(s.time().scale(), 0.05f);
  run(s, 1.8f);
  // The scale climbs by 0.5 per real second, so 1.8 s add 0.9. The whole way from 0.05 to 1 takes
  // 1.9 s, which the next run passes by one frame.
  EXPECT_NEAR(s.time().scale(), 0.05f + 0.9f, 1e-3f);
  run(s, 0.1f + kFrame);
  EXPECT_EQ(s.time().scale(), 1);
  // Another second shows that the climb stops at 1.
  run(s, 1);
  EXPECT_EQ(s.time().scale(), 1);
}

TEST(TimeController, APauseIsNeverEndedBehindThePauseMenu) {
  hb::Scene s;
  auto* tc = s.create("TimeController")->addComponent<hb::TimeController>();
  s.frame(kFrame);
  s.time().setScale(0);  // the pause menu
  // Three seconds are longer than a full 1.9 s recovery, so a controller that kept raising the
  // scale would have moved it well away from 0.
  run(s, 3);
  EXPECT_EQ(s.time().scale(), 0);

  s.time().setScale(1);
  tc->DoSlowmotion();
  // The scale has reached only about 0.3 when the pause comes, so the recovery is still under way.
  run(s, 0.5f);
  s.time().setScale(0);  // paused during the slow motion
  run(s, 3);
  EXPECT_EQ(s.time().scale(), 0);
  s.time().setScale(1);  // resumed
  // The scale must stay at the resumed value and not drop back to where the slow motion stood.
  run(s, 0.5f);
  EXPECT_EQ(s.time().scale(), 1);
}

}  // namespace
