/*
 * The health bar is drawn as two images, a main bar and a trail that shrinks after it. The tests
 * set the main fill, call attack() as a hit would, and read the trail as time passes.
 */
#include "fighters/ControllerHPBar.h"

#include "engine/ui/Image.h"
#include "scenarios/ragdoll_fixture.h"

namespace ragdoll_test {
namespace {

class ControllerHPBarTest : public RagdollScene {
 protected:
  void SetUp() override {
    RagdollScene::SetUp();
    Object* o = scene.create("HPBar");
    main = scene.create("Main", o)->addComponent<Image>();
    trail = scene.create("Clone", o)->addComponent<Image>();
    main->fillAmount = 1;  // full health at the start of a match
    // Starting the trail at 0.3 makes the fill to 1 on the first frame visible.
    trail->fillAmount = 0.3f;
    bar = o->addComponent<ControllerHPBar>();
    bar->MainHp = main;
    bar->CloneHp = trail;
    steps(1);
  }
  Image* main = nullptr;
  Image* trail = nullptr;
  ControllerHPBar* bar = nullptr;
};

TEST_F(ControllerHPBarTest, StartFillsTheTrailAndRecordsTheBar) {
  EXPECT_FLOAT_EQ(trail->fillAmount, 1);
  EXPECT_FLOAT_EQ(bar->clone, 1);
  EXPECT_FLOAT_EQ(bar->start, 1);
}

// The second hit, at 0.5 s, restarts the one-second wait, so shrinking begins at 1.5 s. At 1.78 s
// the trail has lost 0.28, and it then stops at the main bar's 0.4.
TEST_F(ControllerHPBarTest, TrailWaitsASecondAfterTheLatestHitThenShrinksOneBarPerSecond) {
  main->fillAmount = 0.6f;
  bar->attack();
  seconds(0.5f);
  main->fillAmount = 0.4f;
  bar->attack();
  seconds(0.98f);  // 1.48 s after the first hit, 0.98 s after the second
  EXPECT_FLOAT_EQ(trail->fillAmount, 1);
  seconds(0.3f);
  EXPECT_NEAR(trail->fillAmount, 1 - 0.28f, 0.03f);
  seconds(1);
  EXPECT_NEAR(trail->fillAmount, 0.4f, 0.025f);  // stops at the bar
  float settled = trail->fillAmount;
  seconds(1);
  EXPECT_FLOAT_EQ(trail->fillAmount, settled);
}

// attack() refills the trail at once, without a frame, even though the main bar is empty too.
TEST_F(ControllerHPBarTest, AnEmptyTrailIsRefilledByAHit) {
  trail->fillAmount = 0;
  main->fillAmount = 0;
  bar->attack();
  EXPECT_FLOAT_EQ(trail->fillAmount, 1);
  EXPECT_FLOAT_EQ(bar->damagedHealthShrinkTimer, 1);
}

}  // namespace
}  // namespace ragdoll_test
