/*
 * Feeds keys and pad axes into the input system and checks the velocity that the drag controller
 * gives to one or two bodies. Input passes from the event queue to a joystick and on to Pull,
 * which turns each axis into full deflection or none and sets the body's velocity during a step.
 * Dashes skip the sticks and set the velocity at once. FindController supplies the bodies frame by
 * frame, while the other tests assign them by hand.
 */
#include "fighters/Pull.h"

#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/input/Joystick.h"
#include "fighters/FindController.h"
#include "scenarios/ragdoll_fixture.h"

namespace ragdoll_test {
namespace {

constexpr int kPad1 = 101;  // device ids the pads report
constexpr int kPad2 = 102;

class PullTest : public RagdollScene {
 protected:
  // The base set-up has to run first, as it prepares the scene used here. The camera rig starts
  // inactive so that its activation can be observed.
  void SetUp() override {
    RagdollScene::SetUp();
    input = scene.addSystem(std::make_unique<InputSystem>());
    input->push(InputEvent::padConnection(kPad1, true));
    input->push(InputEvent::padConnection(kPad2, true));
    Object* o = scene.create("Controller");
    pull = o->addComponent<Pull>();
    pull->force = 5;  // 5 x 5 x 0.02 x 10 = 5 units/s for a full straight drag
    rig = scene.create("CameraRig");
    rig->setActive(false);
    pull->cameraRig = rig;
  }

  /// A joystick read from player `player`'s keys and pad.
  Joystick* stick(const char* name, int player) {
    auto* js = scene.create(name)->addComponent<Joystick>();
    js->player = player;
    // With no dead zone in the joystick, small deflections such as 0.19 reach Pull and its own
    // threshold is what gets tested.
    js->padDeadZone = 0;
    return js;
  }
  /// A weightless body to drag.
  RigidBody* floating(const char* name, Vec2 at) {
    auto* rb = box(name, at, {0.3f, 0.3f})->getComponent<RigidBody>();
    rb->gravityScale = 0;
    return rb;
  }
  void padStick(int pad, float x, float y) {
    input->push(InputEvent::padAxis(pad, PadAxis::LeftX, x));
    input->push(InputEvent::padAxis(pad, PadAxis::LeftY, -y));  // pads read +y downward
  }
  void key(Key k, bool down) { input->push(InputEvent::keyEvent(k, down)); }

  InputSystem* input = nullptr;
  Pull* pull = nullptr;
  Object* rig = nullptr;
};

// The threshold includes 0.2 itself and applies to each axis separately: (-0.19, 0.2) moves
// straight up. Beyond it the amount no longer matters, so 0.2 and 1 both give 5 units/s.
TEST_F(PullTest, DeflectionIsDigitisedAtTwoTenths) {
  pull->JS = stick("JS", 1);
  RigidBody* body = floating("Body", {0, 5});
  pull->rigi = body;
  struct Case {
    float x, y;
    Vec2 velocity;
  } cases[] = {
      {0.19f, 0.19f, {0, 0}}, {0.2f, 0, {5, 0}},    {0, -0.2f, {0, -5}},
      {-1, 0.1f, {-5, 0}},    {0.5f, 0.5f, {5, 5}}, {-0.19f, 0.2f, {0, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stick " << c.x << ", " << c.y);
    // A stick below the threshold leaves the velocity alone, so the speed from the previous case
    // would otherwise remain.
    body->setVelocity({});
    padStick(kPad1, c.x, c.y);
    steps(1);
    EXPECT_NEAR(body->velocity().x, c.velocity.x, 1e-3f);
    EXPECT_NEAR(body->velocity().y, c.velocity.y, 1e-3f);
  }
  // These are the values of the last case: x fell below the threshold, and y became 1 times the
  // force of 5.
  EXPECT_FLOAT_EQ(pull->InputX, 0);
  EXPECT_FLOAT_EQ(pull->InputZ, 5);
}

// The two axes are not normalised together: 5 along each gives a length of about 7.07.
TEST_F(PullTest, DiagonalKeysDragRootTwoTimesFaster) {
  pull->JS = stick("JS", 1);
  RigidBody* body = floating("Body", {0, 5});
  pull->rigi = body;
  key(Key::D, true);
  steps(1);
  float straight = body->velocity().length();
  key(Key::W, true);
  steps(1);
  EXPECT_NEAR(straight, 5, 1e-3f);
  EXPECT_NEAR(body->velocity().length(), 5 * std::sqrt(2.0f), 1e-3f);
}

TEST_F(PullTest, ReleasedStickLeavesTheBodyCoasting) {
  pull->JS = stick("JS", 1);
  RigidBody* body = floating("Body", {0, 5});
  pull->rigi = body;
  key(Key::D, true);
  steps(3);
  key(Key::D, false);
  steps(1);
  body->setVelocity({1.5f, -0.5f});  // whatever the physics gives it is kept
  steps(5);
  EXPECT_NEAR(body->velocity().x, 1.5f, 1e-3f);
  EXPECT_NEAR(body->velocity().y, -0.5f, 1e-3f);
  EXPECT_EQ(pull->desiredMoveDirection, (Vec2{0, 0}));
}

// Both sticks drive the same body. JS2 sets +5 first and JS then replaces it with -5; if the drags
// were added up, the result would be 0.
TEST_F(PullTest, LaterStepDecidesWhenTwoSticksDragTheSameBody) {
  // Order each step: move2 (JS2), move (JS), moveP1 (P1), moveP2 (P2).
  pull->JS2 = stick("JS2", 1);  // keys: right
  pull->JS = stick("JS", 2);    // arrows: left
  RigidBody* body = floating("Body", {0, 5});
  pull->rigi = body;
  key(Key::D, true);
  key(Key::Left, true);
  steps(1);
  EXPECT_NEAR(body->velocity().x, -5, 1e-3f);
}

TEST_F(PullTest, PlayerOneStartsTheFollowCameraAfterATwoTenthsDelayPlayerTwoNever) {
  pull->P1 = stick("P1", 1);
  pull->P2 = stick("P2", 2);
  pull->rigi = floating("One", {0, 5});
  pull->rigiP2 = floating("Two", {3, 5});

  key(Key::Right, true);  // player 2 moves for a while
  // At 0.02 s a step this is 0.6 s, three times the camera delay, so player 2 has had ample time
  // to start it.
  steps(30);
  EXPECT_GT(pull->rigiP2->velocity().x, 4.9f);
  EXPECT_FALSE(rig->activeSelf());
  key(Key::Right, false);

  key(Key::D, true);  // player 1 moves for one step
  steps(1);
  key(Key::D, false);
  steps(8);  // 0.18 s after the step
  EXPECT_FALSE(rig->activeSelf());
  // Brings the total to 0.22 s. Letting go of the key after one step does not cancel the pending
  // start.
  steps(2);
  EXPECT_TRUE(rig->activeSelf());
  EXPECT_GT(pull->rigi->velocity().x, 4.9f);
}

TEST_F(PullTest, DashesSetTheVelocityFromForceAndFrameTime) {
  RigidBody* one = floating("One", {0, 5});
  RigidBody* two = floating("Two", {3, 5});
  pull->rigi = one;
  pull->rigiP2 = two;
  // One step gives the clock a frame time, which the dashes multiply by.
  steps(1);
  float dt = scene.time().delta();  // called outside a physics step: the frame time
  pull->Bullet(1, 0.5f);
  EXPECT_NEAR(one->velocity().x, 1 * 5 * dt * 120, 1e-4f);
  EXPECT_NEAR(one->velocity().y, 0.5f * 5 * dt * 120, 1e-4f);
  pull->BulletClone2(-2, 0);
  EXPECT_NEAR(two->velocity().x, -2 * 5 * dt * 80, 1e-4f);
  // Acts on the body that already has a y velocity from the first dash, and the result is this
  // dash alone, so a dash replaces the velocity and does not add to it.
  pull->BulletClone(0, 1);
  EXPECT_NEAR(one->velocity().y, 5 * dt * 80, 1e-4f);
  pull->Bullet2(0, -1);
  EXPECT_NEAR(two->velocity().y, -5 * dt * 120, 1e-4f);
  // The stored direction is the raw argument of the last dash on each body, without force or time.
  EXPECT_EQ(pull->desiredMoveDirection, (Vec2{0, 1}));
  EXPECT_EQ(pull->desiredMoveDirectionP2, (Vec2{0, -1}));
  // 15 steps are 0.3 s, past the 0.2 s camera delay.
  steps(15);
  EXPECT_FALSE(rig->activeSelf());  // a dash never starts the follow camera
}

// The input is still read and scaled, so InputX reaches 5 although there is nothing to move.
TEST_F(PullTest, WithoutABodyDragsAndDashesChangeNothing) {
  pull->JS = stick("JS", 1);
  key(Key::D, true);
  steps(2);
  pull->Bullet(1, 1);
  pull->BulletClone2(1, 1);
  EXPECT_FLOAT_EQ(pull->InputX, 5);
  EXPECT_FALSE(pull->rigi);
}

TEST_F(PullTest, FindControllerHandsOverTheDraggedPartEveryFrame) {
  pull->JS = stick("JS", 1);
  Object* chest = box("Chest", {0, 5}, {0.3f, 0.5f});
  chest->getComponent<RigidBody>()->gravityScale = 0;
  chest->addComponent<FindController>();  // finds the scene's Pull by itself
  Object* p2 = box("Chest2", {4, 5}, {0.3f, 0.5f});
  // This flag sends the part to the second player's slot instead of the first.
  p2->addComponent<FindController>()->P2 = true;
  steps(1);
  EXPECT_EQ(pull->rigi.get(), chest->getComponent<RigidBody>());
  EXPECT_EQ(pull->rigiP2.get(), p2->getComponent<RigidBody>());

  // The fighter dies and is destroyed: nothing left to pull. A revived one takes over at once.
  scene.destroy(chest);
  steps(1);
  EXPECT_FALSE(pull->rigi);
  Object* revived = box("Revived", {1, 5}, {0.3f, 0.5f});
  revived->getComponent<RigidBody>()->gravityScale = 0;
  revived->addComponent<FindController>();
  key(Key::D, true);
  steps(1);
  EXPECT_EQ(pull->rigi.get(), revived->getComponent<RigidBody>());
  // The hand-over is complete by the end of the previous step, but may come after that step's
  // drag, so the speed is checked one step later.
  steps(1);
  EXPECT_NEAR(revived->getComponent<RigidBody>()->velocity().x, 5, 1e-3f);
}

}  // namespace
}  // namespace ragdoll_test
