/*
 * Lets gravity pull on jointed bodies and reads the angle, position or distance once they have
 * moved or settled. Joint settings are written before or between steps, partly through setters and
 * partly as plain fields, and the following steps must take them up. Several tests also follow
 * isBuilt(), which turns false when the joint is disabled or broken, or when the body it connects
 * to goes away.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/physics/DistanceJoint.h"
#include "engine/physics/HingeJoint.h"
#include "physics_fixture.h"

using namespace hb;
using physics_test::PhysicsTest;

namespace {

class JointsTest : public PhysicsTest {
 protected:
  /// A 2-unit bar lying along +x from a hinge fixed in the world at the origin.
  HingeJoint* bar(float angularDamping = 5) {
    // The centre at x 1 plus the local anchor at -1 puts the hinge at the world origin, on the
    // bar's left end. The strong default damping lets the bar settle instead of swinging on.
    Object* o = box("Bar", {1, 0}, {2, 0.2f}, true);
    o->getComponent<RigidBody>()->angularDamping = angularDamping;
    auto* h = o->addComponent<HingeJoint>();
    h->anchor = {-1, 0};
    return h;
  }
};

TEST_F(JointsTest, HingeLimitsChangeAtRunTime) {
  HingeJoint* h = bar();
  h->useLimits = true;
  h->lowerAngle = -30;
  h->upperAngle = 30;
  // Gravity turns the bar clockwise, towards negative angles, so it comes to rest on the lower
  // limit.
  steps(100);
  EXPECT_NEAR(h->jointAngle(), -30, 2.5f);      // Box2D's angular slop is 2 degrees
  EXPECT_NEAR(h->connectedAnchor.x, 0, 1e-4f);  // taken from where the anchor was

  h->setLimits(-60, 60);
  steps(100);
  EXPECT_NEAR(h->jointAngle(), -60, 2.5f);

  // With no limit left the bar hangs straight down, at -90.
  h->setUseLimits(false);
  steps(200);
  EXPECT_NEAR(h->jointAngle(), -90, 2.0f);
  // The hinge point stays put throughout.
  Vec2 end = h->object().transformPoint(h->anchor);
  EXPECT_NEAR(end.x, 0, 0.02f);
  EXPECT_NEAR(end.y, 0, 0.02f);

  h->lowerAngle = -10;  // a plain field write counts too
  h->upperAngle = 10;
  h->useLimits = true;
  // The bar starts at -90, outside the new range, so the limit has to lift it by 80 degrees.
  steps(100);
  EXPECT_NEAR(h->jointAngle(), -10, 2.5f);
}

TEST_F(JointsTest, HingeBreaksPastItsForceOrTorque) {
  struct Case {
    float force, torque;
    bool limited;
    bool breaks;
  };
  // An infinite threshold keeps that cause of breaking out of the case.
  const float inf = std::numeric_limits<float>::infinity();
  // The bar weighs 9.81 N; held level by its limit it needs about 9.81 N*m at the hinge.
  const Case cases[] = {{5, inf, false, true},
                        {40, inf, false, false},
                        {inf, 5, true, true},
                        {inf, 40, true, false},
                        {inf, inf, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.force) + " / " + std::to_string(c.torque));
    // Undamped, the free bar swings down and loads the hinge with up to about 2.5 times its
    // weight, near 25 N. That passes 5 but stays under 40.
    HingeJoint* h = bar(0);
    h->breakForce = c.force;
    h->breakTorque = c.torque;
    h->useLimits = c.limited;
    steps(30);
    // Breaking also disables the joint and takes it out of the world, so the three answers must
    // agree.
    EXPECT_EQ(h->broken(), c.breaks);
    EXPECT_EQ(h->enabled(), !c.breaks);
    EXPECT_EQ(h->isBuilt(), !c.breaks);
    // The centre is 1 unit from the hinge, so it cannot sink much below -1 while the joint holds.
    float y = h->object().position().y;
    if (c.breaks)
      EXPECT_LT(y, -1.0f);  // falls free
    else
      EXPECT_GT(y, -1.5f);
    // The next case builds its bar in the same place, so this one must be gone first.
    scene.destroyImmediate(&h->object());
  }
}

TEST_F(JointsTest, DisablingRemovesTheJointAndEnablingRestoresIt) {
  HingeJoint* h = bar();
  h->useLimits = true;
  steps(20);
  EXPECT_NEAR(h->jointAngle(), 0, 1.0f);
  h->setEnabled(false);
  EXPECT_FALSE(h->isBuilt());
  steps(10);
  EXPECT_LT(h->object().position().y, -0.1f);  // dropping
  Object& o = h->object();
  // Pose and both velocities go back to the start before enabling, so the bar is again level and
  // at rest when the hinge returns.
  o.setPose({1, 0}, 0);
  o.getComponent<RigidBody>()->setVelocity({0, 0});
  o.getComponent<RigidBody>()->setAngularVelocity(0);
  h->setEnabled(true);
  steps(20);
  EXPECT_TRUE(h->isBuilt());
  EXPECT_NEAR(h->jointAngle(), 0, 1.0f);  // same reference angle, same limits
  EXPECT_NEAR(o.position().y, 0, 0.05f);
}

TEST_F(JointsTest, HingeBetweenTwoBodiesFollowsWhenOneIsReplaced) {
  Object* upper = box("Upper", {0, 5}, {0.2f, 1}, true);
  upper->getComponent<RigidBody>()->bodyType = RigidBody::BodyType::Static;
  Object* lower = box("Lower", {0, 4}, {0.2f, 1}, true);
  auto* h = lower->addComponent<HingeJoint>();
  h->connectedBody = upper->getComponent<RigidBody>();
  h->anchor = {0, 0.5f};
  steps(5);
  ASSERT_TRUE(h->isBuilt());
  // The hinge point is at y 4 + 0.5 = 4.5, which is -0.5 as seen from the upper box's centre at 5.
  EXPECT_NEAR(h->connectedAnchor.y, -0.5f, 1e-4f);
  upper->getComponent<RigidBody>()->setEnabled(false);  // its body goes: the joint idles
  EXPECT_FALSE(h->isBuilt());
  upper->getComponent<RigidBody>()->setEnabled(true);
  steps(1);
  EXPECT_TRUE(h->isBuilt());
  // Just the body component goes, not the object. The joint must stay unbuilt and let the lower
  // box drop, about 1.8 units in 0.6 s.
  scene.destroy(upper->getComponent<RigidBody>());
  steps(30);
  EXPECT_FALSE(h->isBuilt());
  EXPECT_LT(lower->position().y, 3.0f);
}

TEST_F(JointsTest, DistanceJointRodAndRope) {
  Object* rod = ball("Rod", {2, 0}, 0.2f);
  auto* d = rod->addComponent<DistanceJoint>();
  d->connectedAnchor = {0, 0};
  d->autoConfigureConnectedAnchor = false;
  Object* rope = ball("Rope", {10, 0}, 0.2f);
  auto* r = rope->addComponent<DistanceJoint>();
  r->autoConfigureConnectedAnchor = false;
  r->connectedAnchor = {10, 1};
  // The rope starts 1 unit from its anchor, so its length of 3 has to be given and not measured.
  r->autoDistance = false;
  r->distance = 3;
  r->maxDistanceOnly = true;
  steps(100);
  // The rod's length was not set: it is taken from the starting distance between (2, 0) and the
  // origin.
  EXPECT_NEAR(d->distance, 2, 1e-4f);
  EXPECT_NEAR(Vec2::distance(rod->position(), {0, 0}), 2, 0.03f);
  EXPECT_NEAR(Vec2::distance(rope->position(), {10, 1}), 3, 0.03f);  // fell to the rope's end
  d->distance = 1;                                                   // written at run time
  steps(50);
  EXPECT_NEAR(Vec2::distance(rod->position(), {0, 0}), 1, 0.03f);
}

}  // namespace
