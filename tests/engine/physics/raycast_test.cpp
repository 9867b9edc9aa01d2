#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "physics_fixture.h"

using namespace hb;
using physics_test::PhysicsTest;

namespace {

class RaycastTest : public PhysicsTest {
 protected:
  void SetUp() override {
    world->gravity = {0, 0};
    box("Trigger", {2, 0}, {1, 1}, false, 0, true);
    box("Wall13", {4, 0}, {1, 1}, false, 13);
    box("Wall16", {6, 0}, {1, 1}, true, 16);
  }
};

struct RayCase {
  uint32_t mask;
  float length;
  const char* hit;  // nullptr: nothing
  float distance;
};

TEST_F(RaycastTest, NearestSolidColliderInTheMask) {
  const RayCase cases[] = {
      {0xffffffffu, 10, "Wall13", 3.5f},
      {1u << 16, 10, "Wall16", 5.5f},
      {1u << 0, 10, nullptr, 0},  // only the trigger is on layer 0, and triggers are not hit
      {(1u << 13) | (1u << 16), 3, nullptr, 0},  // too short
      {~((1u << 13) | (1u << 16)), 10, nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mask) + " length " + std::to_string(c.length));
    auto hit = world->raycast({0, 0.1f}, {2, 0}, c.length, c.mask);  // direction need not be unit
    // The yes/no query meets something exactly when the nearest-hit one does.
    EXPECT_EQ(world->raycastHits({0, 0.1f}, {2, 0}, c.length, c.mask), c.hit != nullptr);
    if (!c.hit) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name, c.hit);
    EXPECT_EQ(hit->collider, hit->object->getComponent<Collider>());
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->point.x, c.distance, 1e-3f);
    EXPECT_NEAR(hit->point.y, 0.1f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1, 1e-3f);
  }
  EXPECT_FALSE(world->raycast({0, 0}, {0, 0}, 10, 0xffffffffu).has_value());
  EXPECT_FALSE(world->raycastHits({0, 0}, {0, 0}, 10, 0xffffffffu));
}

TEST_F(RaycastTest, SeesObjectsCreatedAndMovedThisFrame) {
  Object* w = scene.findByName("Wall13");
  w->setPosition({1, 0});  // before any step
  auto hit = world->raycast({0, 0}, {1, 0}, 10, 1u << 13);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 0.5f, 1e-3f);
  Object* fresh = box("Fresh", {0, 3}, {1, 1}, false, 13);
  hit = world->raycast({0, 0}, {0, 1}, 10, 1u << 13);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, fresh);
}

// A ray whose layers hold only colliders that never move is answered from those alone; it
// must still see every change that puts a moving collider on those layers or takes one away.
TEST_F(PhysicsTest, RaysAgainstStillCollidersFollowEveryChange) {
  world->gravity = {0, 0};
  const uint32_t arena = 1u << 16;
  auto seen = [&](const char* when) {
    bool any = world->raycastHits({0, 0}, {1, 0}, 10, arena);
    EXPECT_EQ(any, world->raycast({0, 0}, {1, 0}, 10, arena).has_value()) << when;
    return any;
  };
  Object* wall = box("Wall", {8, 0}, {1, 4}, false, 16);
  Object* crate = box("Crate", {4, 0}, {1, 1}, true, 13);
  Object* far = box("Far", {0, 5}, {1, 1}, false, 16);  // off the ray
  EXPECT_TRUE(seen("a still wall"));
  wall->setActive(false);
  EXPECT_FALSE(seen("the wall switched off"));
  crate->layer = 16;
  steps(1);
  EXPECT_TRUE(seen("a moving crate joined the layer"));
  crate->setPosition({4, 3});
  EXPECT_FALSE(seen("the crate moved off the ray"));
  crate->layer = 13;
  far->setPosition({3, 0});
  steps(1);
  EXPECT_TRUE(seen("a still box moved onto the ray"));
  auto* rb = far->addComponent<RigidBody>();
  steps(1);
  EXPECT_TRUE(seen("the box now has a body of its own"));
  rb->simulated = false;
  steps(1);
  EXPECT_FALSE(seen("its body is not simulated"));
  rb->simulated = true;
  rb->bodyType = RigidBody::BodyType::Static;
  steps(1);
  EXPECT_TRUE(seen("its body made static"));
  scene.destroy(far);
  wall->setActive(true);
  steps(1);
  EXPECT_TRUE(seen("the box gone, the wall back"));
}

TEST_F(RaycastTest, ScaleAndMirrorAreBakedIntoTheShape) {
  // Scale 2 then a mirror about y: an offset of +1 lands at x = -2, one unit wide becomes two.
  Object* o = scene.create("Mirrored");
  o->layer = 20;
  o->setPosition({0, 10});
  o->setLocalEuler({0, 180, 0});
  o->setLocalScale({2, 1, 1});
  auto* c = o->addComponent<BoxCollider>();
  c->offset = {1, 0};
  c->size = {1, 1};
  auto hit = world->raycast({-10, 10}, {1, 0}, 20, 1u << 20);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->point.x, -3, 1e-3f);
  hit = world->raycast({10, 10}, {-1, 0}, 20, 1u << 20);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->point.x, -1, 1e-3f);
}

TEST_F(RaycastTest, OverlapCircleFindsTriggersToo) {
  auto found = world->overlapCircle({3, 0}, 1.2f);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->object().name, "Trigger");
  EXPECT_EQ(found[1]->object().name, "Wall13");
  EXPECT_TRUE(world->overlapCircle({3, 0}, 1.2f, 1u << 16).empty());
}

}  // namespace

namespace {

// A capsule is one convex shape: straight sides where a capsule has them, and rounded ends
// whose chords lie within r (1 - cos 30 degrees) of the true arc.
TEST_F(PhysicsTest, CapsuleIsHitOnItsSidesAndNearItsRoundedEnds) {
  world->gravity = {0, 0};
  Object* o = scene.create("Capsule");
  o->setPosition({0, 0});
  auto* c = o->addComponent<CapsuleCollider>();
  c->size = {0.4f, 1.6f};  // vertical: radius 0.2, ends 0.8 from the centre
  const float sag = 0.2f * (1 - std::cos(30 * kDeg2Rad)) + 1e-3f;
  struct Case {
    Vec2 from, dir;
    float distance, tolerance;
  } cases[] = {
      {{-5, 0}, {1, 0}, 4.8f, 1e-3f},     // the straight side
      {{5, 0.5f}, {-1, 0}, 4.8f, 1e-3f},  // the other side, off centre
      {{0, -5}, {0, 1}, 4.2f, sag},       // the bottom tip
      {{0, 5}, {0, -1}, 4.2f, sag},       // the top tip
  };
  for (const Case& k : cases) {
    auto hit = world->raycast(k.from, k.dir, 10, 0xffffffffu);
    ASSERT_TRUE(hit.has_value());
    EXPECT_GE(hit->distance, k.distance - 1e-3f);
    EXPECT_LE(hit->distance, k.distance + k.tolerance);
  }
  // The ends are round, not square: level with the end cap the capsule is narrower (the true
  // half-width there is 0.13, a box's would be 0.2).
  auto cap = world->raycast({-5, 0.75f}, {1, 0}, 10, 0xffffffffu);
  ASSERT_TRUE(cap.has_value());
  EXPECT_GT(cap->distance, 5 - 0.2f + 0.03f);
  EXPECT_LT(cap->distance, 5 - 0.13f + sag);
}

}  // namespace
