#include "fighters/Stand.h"

#include "engine/physics/HingeJoint.h"
#include "scenarios/ragdoll_fixture.h"

namespace ragdoll_test {
namespace {

class StandTest : public RagdollScene {
 protected:
  /// A weightless free body turned to `angle`, with one muscle on it.
  Stand* muscled(float angle, float rest, float force) {
    Object* o = box("Part", {0, 5}, {0.2f, 0.5f});
    o->setRotation(angle);
    o->getComponent<RigidBody>()->gravityScale = 0;
    physics->sync();
    auto* stand = o->addComponent<Stand>();
    stand->Muscles.push_back({o->getComponent<RigidBody>(), rest, force});
    return stand;
  }
  float angleOf(Stand* s) { return s->Muscles[0].rigi->rotation(); }
};

struct ArcCase {
  float from, rest, force, turned;  // turned: signed degrees after one step
};

TEST_F(StandTest, OneStepClosesTheFractionAlongTheShorterArc) {
  const ArcCase cases[] = {
      {30, 0, 10, -6},      // 20 % of the way per step at force 10
      {30, 0, 50, -30},     // force x step = 1 snaps
      {30, 0, 400, -30},    // beyond 1 is clamped: still just a snap
      {350, 10, 10, 4},     // through 0, not back through 180
      {10, 350, 10, -4},    // the same the other way
      {-170, 170, 10, -4},  // across the 180 seam
      {30, 0, 0, 0},        // no force, no turn
  };
  for (const ArcCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.rest << " force " << c.force);
    Stand* s = muscled(c.from, c.rest, c.force);
    steps(1);
    EXPECT_NEAR(wrapAngle(angleOf(s) - c.from), c.turned, 0.05f);
    scene.destroyImmediate(&s->object());
  }
}

TEST_F(StandTest, KeepsTurningEveryPhysicsStep) {
  Stand* s = muscled(40, 0, 10);
  steps(5);
  EXPECT_NEAR(wrapAngle(angleOf(s)), 40 * std::pow(0.8f, 5), 0.1f);
}

TEST_F(StandTest, MusclesWithoutABodyOrOnDestroyedPartsAreSkipped) {
  Stand* s = muscled(30, 0, 50);
  Object* other = box("Gone", {2, 5}, {0.2f, 0.2f});
  s->Muscles.push_back({other->getComponent<RigidBody>(), 0, 50});
  s->Muscles.push_back({});
  scene.destroy(other);
  steps(2);
  EXPECT_NEAR(wrapAngle(angleOf(s)), 0, 0.05f);
}

TEST(MuscleLerpAngle, ShorterArc) {
  EXPECT_NEAR(_Muscle::lerpAngle(350, 10, 0.5f), 360, 1e-3f);
  EXPECT_NEAR(_Muscle::lerpAngle(10, 350, 0.5f), 0, 1e-3f);
  EXPECT_NEAR(_Muscle::lerpAngle(720, 90, 1), 810, 1e-3f);  // unwrapped angles stay unwrapped
}

}  // namespace
}  // namespace ragdoll_test
