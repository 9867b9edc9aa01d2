#include "fighters/HingeControl.h"

#include "engine/physics/HingeJoint.h"
#include "fighters/HingeEnemyControl.h"
#include "fighters/Pull.h"
#include "scenarios/ragdoll_fixture.h"

namespace ragdoll_test {
namespace {

class HingeControlTest : public RagdollScene {
 protected:
  /// An upper and a lower limb joined at the elbow, hinge limits off.
  HingeJoint* elbow() {
    Object* upper = box("Upper", {0, 5}, {0.2f, 1}, nullptr, RigidBody::BodyType::Static);
    Object* lower = box("Lower", {0, 4}, {0.2f, 1});
    auto* h = lower->addComponent<HingeJoint>();
    h->connectedBody = upper->getComponent<RigidBody>();
    h->anchor = {0, 0.5f};
    return h;
  }
  template <class Control>
  void limitsComeBackEveryFrame() {
    HingeJoint* h = elbow();
    auto* c = h->object().addComponent<Control>();
    c->newhingeMin = -20;
    c->controllMin = -5;
    c->newhingeMax = 30;
    c->controllMax = 10;
    steps(1);
    EXPECT_TRUE(h->useLimits);
    EXPECT_FLOAT_EQ(h->lowerAngle, -25);
    EXPECT_FLOAT_EQ(h->upperAngle, 40);
    // A hit frees the joint; the next frame has the limits back.
    h->setUseLimits(false);
    h->setLimits(-180, 180);
    steps(1);
    EXPECT_TRUE(h->useLimits);
    EXPECT_FLOAT_EQ(h->lowerAngle, -25);
    EXPECT_FLOAT_EQ(h->upperAngle, 40);
    EXPECT_EQ(c->hinge.get(), h);
  }
};

TEST_F(HingeControlTest, PlayerLimbLimitsComeBackEveryFrame) {
  // A player limb made from a template also takes the scene's joystick drag controller.
  Pull* drag = scene.create("Joystick")->addComponent<Pull>();
  limitsComeBackEveryFrame<HingeControl>();
  EXPECT_EQ(scene.findObjectOfType<HingeControl>()->pull.get(), drag);
}

TEST_F(HingeControlTest, EnemyLimbLimitsComeBackEveryFrame) {
  limitsComeBackEveryFrame<HingeEnemyControl>();
}

TEST_F(HingeControlTest, ALimitedLimbStaysInsideItsRange) {
  HingeJoint* h = elbow();
  auto* c = h->object().addComponent<HingeControl>();
  c->newhingeMin = -10;
  c->newhingeMax = 10;
  h->object().getComponent<RigidBody>()->setAngularVelocity(600);
  steps(30);
  EXPECT_LE(h->jointAngle(), 12);
  EXPECT_GE(h->jointAngle(), -12);
}

}  // namespace
}  // namespace ragdoll_test
