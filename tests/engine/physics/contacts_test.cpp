/*
 * Runs a physics world in small time steps and checks which contact callbacks arrive, how often
 * and in what order. The tests build objects, attach recorders to those whose callbacks matter,
 * advance the world and then count or compare the text lines in the shared log. Between steps they
 * move, disable, destroy, relayer or reshape colliders, so the counts show when a contact ends and
 * whether a new one begins. Layer numbers are looked up by name in the matrix loaded during setup;
 * objects built without a layer are on layer 0.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace hb;
using physics_test::PhysicsTest;

namespace {

class ContactsTest : public PhysicsTest {
 protected:
  // A fatal failure here makes the test framework skip the test body, so no test runs against an
  // unloaded matrix.
  void SetUp() override { ASSERT_TRUE(world->loadLayerMatrix(HB_SOURCE_DIR "/data/physics.json")); }
  int layer(const char* name) const { return world->layers().index(name); }
};

// One pairing of layers; touch is the expected answer for both directions of the pair.
struct MatrixCase {
  const char* moving;  // dynamic, weightless, overlapping the other
  bool movingTrigger;
  const char* still;  // static
  bool stillTrigger;
  bool touch;
};

TEST_F(ContactsTest, LayersTouchOnlyWhereTheMatrixSays) {
  const MatrixCase cases[] = {
      {"PlayerWeapon", false, "Enemy", false, true},
      {"PlayerWeapon", false, "Player", false, false},
      {"PlayerWeapon", true, "Enemy", false, true},  // a skill trigger on an enemy part
      {"EnemyWeapon", false, "Player", false, true},
      {"EnemyWeapon", false, "Enemy", false, false},
      {"EnemyArriving", false, "Player", false, false},
      {"EnemyArriving", false, "Arena", false, true},
      {"EnemyWeapon", false, "EnemyArriving", false, false},
      {"Pickup", false, "Player", true, true},  // a loose weapon meets the picker's trigger
      {"Pickup", true, "Player", true, true},   // trigger meets trigger
      {"Pickup", false, "Arena", false, true},
      {"Falling", false, "Player", false, true},  // a falling throw passes the picker
      {"Falling", false, "PlayerWeapon", false, false},
      {"Falling", false, "Arena", false, true},
      {"Player", false, "Player", false, false},
      {"Player", false, "Enemy", false, true},
      {"Meteor", false, "Enemy", false, true},
      {"Meteor", false, "PlayerWeapon", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.moving) + (c.movingTrigger ? " trigger" : "") + " vs " + c.still +
                 (c.stillTrigger ? " trigger" : ""));
    // The cases share one world and one log, and destroying the previous pair can add end lines.
    log.clear();
    Object* still = box("Still", {0, 0}, {2, 1}, false, layer(c.still), c.stillTrigger);
    // The still box reaches up to y 0.5 and this one down to 0.9 - 0.5 = 0.4, so they overlap by
    // 0.1 from the start.
    Object* moving = box("Moving", {0, 0.9f}, {1, 1}, true, layer(c.moving), c.movingTrigger);
    // With no weight, the overlap does not depend on a fall, and silence in a case that must not
    // touch comes from the matrix.
    moving->getComponent<RigidBody>()->gravityScale = 0;
    record(still);
    record(moving);
    steps(5);
    // One trigger in the pair is enough to turn the callbacks of both sides into the trigger kind.
    bool trigger = c.movingTrigger || c.stillTrigger;
    std::string b = trigger ? ":tbegin:" : ":begin:", s = trigger ? ":tstay:" : ":stay:";
    // Exactly one begin is expected although five steps run; a second would mean the contact was
    // lost and found again.
    EXPECT_EQ(count("Moving" + b + "Still"), c.touch ? 1 : 0);
    EXPECT_EQ(count("Still" + b + "Moving"), c.touch ? 1 : 0);
    EXPECT_EQ(count("Moving" + s + "Still") > 0, c.touch);
    if (!c.touch) {
      // This also catches an end or a callback of the other kind, which the counts above do not
      // look for.
      EXPECT_TRUE(log.empty());
    }
    scene.destroyImmediate(still);
    scene.destroyImmediate(moving);
  }
}

TEST_F(ContactsTest, BeginStayEndAroundARestingBall) {
  Object* g = ground(layer("Arena"));
  Object* b = ball("Ball", {0, 2}, 0.5f, layer("Player"));
  record(g);
  auto* ballLog = record(b);
  // The ball's underside starts 1.5 above the ground, a fall of about 0.55 s. The 60 steps last
  // 1.2 s, which leaves roughly 30 steps at rest, well over the 10 stays asked for below.
  steps(60);
  ASSERT_EQ(count("Ball:begin:Ground"), 1);
  EXPECT_EQ(count("Ground:begin:Ball"), 1);
  // A missing line has index -1, so the begin must be known to exist before the two are compared.
  EXPECT_LT(indexOf("Ball:begin:Ground"), indexOf("Ball:stay:Ground"));
  EXPECT_GT(count("Ball:stay:Ground"), 10);
  EXPECT_EQ(count("Ball:end:Ground"), 0);
  // The point of the begin is under the ball, on the ground's top; the normal points down.
  EXPECT_NEAR(ballLog->lastBegin.point.x, 0, 0.05f);
  EXPECT_NEAR(ballLog->lastBegin.point.y, 0, 0.05f);
  EXPECT_NEAR(ballLog->lastBegin.normal.y, -1, 0.01f);

  b->setPosition({0, 5});  // moved by code: lifted off
  steps(1);
  EXPECT_EQ(count("Ball:end:Ground"), 1);
  EXPECT_EQ(count("Ground:end:Ball"), 1);
  // From y 5 the ball needs nearly a second to land again, so the next five steps, 0.1 s, must add
  // no stay.
  size_t stays = static_cast<size_t>(count("Ball:stay:Ground"));
  steps(5);
  EXPECT_EQ(static_cast<size_t>(count("Ball:stay:Ground")), stays);
}

// The contact is broken in three ways: collider disabled, object deactivated, object destroyed.
// The log is not cleared in between, so the expected counts run 1, 2, 3.
TEST_F(ContactsTest, EndsWhenAColliderIsDisabledOrDestroyed) {
  Object* g = ground();
  Object* b = ball("Ball", {0, 0.5f}, 0.5f);
  record(g);
  record(b);
  steps(3);
  ASSERT_EQ(count("Ground:begin:Ball"), 1);
  b->getComponent<Collider>()->setEnabled(false);
  // At once, while the collider still exists.
  EXPECT_EQ(count("Ground:end:Ball"), 1);
  EXPECT_EQ(count("Ball:end:Ground"), 1);
  // Placed at touching height and at rest, the ball must begin a fresh contact once its collider
  // is back.
  b->setPosition({0, 0.5f});
  b->getComponent<RigidBody>()->setVelocity({0, 0});
  b->getComponent<Collider>()->setEnabled(true);
  steps(2);
  EXPECT_EQ(count("Ground:begin:Ball"), 2);
  // Deactivating the object reports the end within the call too, with no step needed.
  b->setActive(false);
  EXPECT_EQ(count("Ground:end:Ball"), 2);
  b->setActive(true);
  steps(2);
  EXPECT_EQ(count("Ground:begin:Ball"), 3);
  scene.destroy(b);
  steps(1);
  EXPECT_EQ(count("Ground:end:Ball"), 3);
  steps(2);  // nothing left pointing at it
  EXPECT_EQ(count("Ground:end:Ball"), 3);
}

TEST_F(ContactsTest, DeliveredInCreationOrder) {
  Object* g = ground();
  // Centres at 0.45 with radius 0.5 sink the balls 0.05 into the ground, so the three contacts
  // begin in the same first step.
  Object* balls[] = {ball("A", {-2, 0.45f}, 0.5f), ball("B", {0, 0.45f}, 0.5f),
                     ball("C", {2, 0.45f}, 0.5f)};
  for (Object* o : balls) record(o);
  // The ground was created first but gets its recorder last, so the expected order cannot come
  // from the order of recorders.
  record(g);
  steps(1);
  const std::vector<std::string> begins = {"Ground:begin:A", "A:begin:Ground", "Ground:begin:B",
                                           "B:begin:Ground", "Ground:begin:C", "C:begin:Ground"};
  // The whole log is compared: the step that begins a contact sends no stay for it, and the
  // earlier created object of a pair hears first.
  EXPECT_EQ(log, begins);
  log.clear();
  steps(1);
  const std::vector<std::string> stays = {"Ground:stay:A", "A:stay:Ground", "Ground:stay:B",
                                          "B:stay:Ground", "Ground:stay:C", "C:stay:Ground"};
  EXPECT_EQ(log, stays);
}

TEST_F(ContactsTest, LayerChangeAtRunTimeTakesEffect) {
  Object* g = ground(layer("Trap"));
  Object* b = ball("Ball", {0, 0.5f}, 0.5f, layer("Player"));
  record(g);
  record(b);
  steps(20);
  ASSERT_EQ(count("Ball:begin:Ground"), 1);
  float restY = b->position().y;
  EXPECT_NEAR(restY, 0.5f, 0.05f);

  b->layer = layer("Falling");  // falling things pass traps
  steps(2);
  EXPECT_EQ(count("Ball:end:Ground"), 1);
  // With the two steps above this makes 0.64 s of free fall, about 2 units, from 0.5 down to
  // around -1.5.
  steps(30);
  EXPECT_LT(b->position().y, -1.0f);

  b->layer = layer("Player");
  b->setPosition({0, 0.5f});
  // Without this the speed gained in the fall would carry over into the new contact.
  b->getComponent<RigidBody>()->setVelocity({0, 0});
  steps(10);
  EXPECT_EQ(count("Ball:begin:Ground"), 2);
  EXPECT_NEAR(b->position().y, restY, 0.05f);

  // Here neither object changes; a contact that already exists must still end when its pair of
  // layers is switched off.
  world->setLayersCollide(layer("Player"), layer("Trap"), false);  // the matrix itself
  steps(2);
  EXPECT_EQ(count("Ball:end:Ground"), 2);
}

TEST_F(ContactsTest, IgnoredPairsPassThrough) {
  Object* g = ground();
  Object* b = ball("Ball", {0, 2}, 0.5f);
  Object* other = ball("Other", {3, 2}, 0.5f);
  record(b);
  world->ignoreCollision(*b->getComponent<Collider>(), *g->getComponent<Collider>());
  // Asked with the colliders swapped, since ignoring a pair must hold in both directions.
  EXPECT_TRUE(
      world->isIgnoringCollision(*g->getComponent<Collider>(), *b->getComponent<Collider>()));
  steps(60);
  // The other ball has no recorder, so its landing leaves no line here.
  EXPECT_TRUE(log.empty());
  EXPECT_LT(b->position().y, -2.0f);
  EXPECT_NEAR(other->position().y, 0.5f, 0.05f);  // everyone else still lands

  // The last argument lifts the ignore; the same drop from the same height must now land.
  world->ignoreCollision(*b->getComponent<Collider>(), *g->getComponent<Collider>(), false);
  b->setPosition({0, 2});
  b->getComponent<RigidBody>()->setVelocity({0, 0});
  steps(60);
  EXPECT_EQ(count("Ball:begin:Ground"), 1);
  EXPECT_NEAR(b->position().y, 0.5f, 0.05f);
}

TEST_F(ContactsTest, AnIgnoredColliderThatNeverWentLiveLeavesItsPairsWhenDestroyed) {
  Object* g = ground();
  Object* holder = ball("Holder", {0, 2}, 0.5f);
  Object* hidden = scene.create("Hidden", holder);
  // This must come before the collider is added, or the collider would go live and the case would
  // be a different one.
  hidden->setActive(false);
  auto* never = hidden->addComponent<CircleCollider>();
  world->ignoreCollision(*never, *g->getComponent<Collider>());
  // The hidden child goes with its parent, taking along a collider that is still named in an
  // ignored pair.
  scene.destroy(holder);
  steps(1);
  // The ground still knows nothing of the gone collider: destroying it reads no freed memory.
  scene.destroy(g);
  steps(1);
  EXPECT_EQ(scene.findByName("Ground"), nullptr);
}

TEST_F(ContactsTest, ShapeChangeKeepsTheContactGoing) {
  // A collider that grows while touching is rebuilt without a spurious end and begin.
  Object* g = ground();
  Object* b = box("Box", {0, 0.5f}, {1, 1}, true);
  record(b);
  steps(5);
  ASSERT_EQ(count("Box:begin:Ground"), 1);
  for (int i = 0; i < 10; ++i) {
    // Size and scale both change the shape. The width goes from 1 to 2 x 1.45 = 2.9, while the
    // height stays 1, so the box keeps resting on the ground.
    b->getComponent<BoxCollider>()->size.x += 0.1f;
    b->setLocalScale({1 + 0.05f * static_cast<float>(i), 1, 1});
    steps(1);
  }
  EXPECT_EQ(count("Box:begin:Ground"), 1);
  EXPECT_EQ(count("Box:end:Ground"), 0);
  // Fifteen steps run in total and the first contact step gives a begin, so 14 stays are the most
  // possible; two may be missing.
  EXPECT_GE(count("Box:stay:Ground"), 12);
  (void)g;
}

}  // namespace
