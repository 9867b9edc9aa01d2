/*
 * Drives an Animator through whole scene frames and checks the pose it gives an object and its
 * sprite. The fixture builds one object with a rest pose and two states. Tests set parameters, let
 * time pass with run(), then compare the current state or the position, rotation and colour.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Animator.h"
#include "engine/gfx/SpriteRenderer.h"

namespace hb {
namespace {

// A hurt flash as the fighters use it: a default state and a "hurt" state that turns the
// sprite red, lifts it and tilts it.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    o = scene.create("Limb");
    o->setLocalPosition({2, 1, 0});
    sprite = o->addComponent<SpriteRenderer>();
    sprite->color = {1, 1, 1, 1};
    anim = o->addComponent<Animator>();
    anim->parameters.push_back({"hurt", false});
    AnimState hurt;
    hurt.name = "hurt";
    hurt.conditions.push_back({"hurt", true});
    hurt.duration = 0.5f;
    hurt.offset = {0, 1};
    hurt.rotation = 30;
    hurt.setColor = true;
    hurt.color = {1, 0, 0, 1};
    AnimState idle;
    idle.name = "idle";
    idle.duration = 0.5f;
    // idle has no conditions, offset or colour, so it stands for the rest pose; hurt is listed
    // ahead of it and is expected to win while its condition holds.
    anim->states = {hurt, idle};
  }
  void TearDown() override { Log::setEcho(true); }
  // Adding 0.5 rounds to the nearest whole frame, so 0.25 s gives 15 frames.
  void run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) scene.frame(1 / 60.f);
  }

  Scene scene;
  Object* o = nullptr;
  SpriteRenderer* sprite = nullptr;
  Animator* anim = nullptr;
};

TEST_F(AnimatorTest, TweensIntoTheStateWhoseConditionsHoldAndBackToRest) {
  run(0.1f);
  EXPECT_EQ(anim->currentState(), "idle");
  anim->SetBool("hurt", true);
  run(0.25f);
  EXPECT_EQ(anim->currentState(), "hurt");
  // Half way through the tween: between the rest pose and the hurt pose.
  EXPECT_GT(o->localPosition().y, 1.1f);
  EXPECT_LT(o->localPosition().y, 1.9f);
  EXPECT_GT(sprite->color.g, 0.1f);
  EXPECT_LT(sprite->color.g, 0.9f);
  // That makes 0.65 s since the flag was set, past the 0.5 s duration: y ends at rest 1 plus
  // offset 1, while x keeps its rest 2.
  run(0.4f);
  EXPECT_NEAR(o->localPosition().y, 2, 1e-4);
  EXPECT_NEAR(o->localPosition().x, 2, 1e-4);
  EXPECT_NEAR(o->localRotation(), 30, 1e-3);
  EXPECT_NEAR(sprite->color.g, 0, 1e-4);
  anim->SetBool("hurt", false);
  run(0.6f);
  EXPECT_NEAR(o->localPosition().y, 1, 1e-4);
  EXPECT_NEAR(o->localRotation(), 0, 1e-3);
  EXPECT_NEAR(sprite->color.g, 1, 1e-4);
}

TEST_F(AnimatorTest, ScaledAnimatorsStopWithTimeAndRealTimeOnesGoOn) {
  scene.time().setScale(0);
  anim->SetBool("hurt", true);
  run(1);
  EXPECT_NEAR(o->localPosition().y, 1, 1e-4);
  // Time scale is still 0, so only real time can now carry y from 1 to 2.
  anim->unscaledTime = true;
  run(1);
  EXPECT_NEAR(o->localPosition().y, 2, 1e-4);
}

TEST_F(AnimatorTest, AnUnknownParameterIsReportedAndChangesNothing) {
  Log::Capture log;
  anim->SetBool("jump", true);
  // Counted before GetBool runs, so the one error comes from SetBool.
  EXPECT_EQ(log.errors(), 1);
  EXPECT_FALSE(anim->GetBool("jump"));
  EXPECT_FALSE(anim->hasParameter("jump"));
  run(0.2f);
  EXPECT_EQ(anim->currentState(), "idle");
}

}  // namespace
}  // namespace hb
