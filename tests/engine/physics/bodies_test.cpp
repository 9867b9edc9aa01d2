#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace hb;
using physics_test::PhysicsTest;

namespace {

using BodiesTest = PhysicsTest;

TEST_F(BodiesTest, SpeedIsCappedAtOneHundredUnitsPerSecond) {
  world->gravity = {0, 0};
  Object* b = ball("Bullet", {0, 0}, 0.1f);
  auto* rb = b->getComponent<RigidBody>();
  rb->linearDamping = 0;
  rb->setVelocity({500, 0});
  steps(1);
  EXPECT_NEAR(b->position().x, 2.0f, 1e-3f);  // two units per 0.02 s step
  EXPECT_NEAR(rb->velocity().x, 100.0f, 1e-2f);
  steps(49);
  EXPECT_NEAR(b->position().x, 100.0f, 0.05f);
  rb->setVelocity({30, 0});  // below the cap nothing changes
  steps(1);
  EXPECT_NEAR(rb->velocity().x, 30.0f, 1e-3f);
}

// The arena's floor and walls are 1 unit thick. Nothing the game throws may pass them: a limb
// or a blade at the top speed bodies can have (the 100 units/s cap, above what any dash or skill
// gives), head-on or slanted, spinning or not, stays on its side.
TEST_F(BodiesTest, ThinFastPiecesDoNotPassTheOneUnitFloorOrWalls) {
  box("Floor", {0, -3}, {30, 1}, false);
  box("WallLeft", {-15, 4}, {1, 15}, false);
  box("WallRight", {15, 4}, {1, 15}, false);
  struct Shot {
    const char* what;
    hb::Vec2 size;  // a lower arm, a blade
    hb::Vec2 from, velocity;
    float spin;  // degrees per second
  };
  const Shot shots[] = {
      {"arm down", {0.08f, 0.35f}, {0, 2}, {0, -100}, 0},
      {"arm down spinning", {0.08f, 0.35f}, {3, 2}, {0, -100}, 3000},
      {"blade slanted down", {0.05f, 1.2f}, {-4, 3}, {-60, -80}, 0},
      {"blade flat down", {1.2f, 0.05f}, {5, 1}, {0, -100}, 0},
      {"blade into the left wall", {1.2f, 0.05f}, {-10, 0}, {-100, 0}, 1500},
      {"arm into the right wall", {0.08f, 0.35f}, {10, 4}, {100, 5}, 0},
      {"blade into a corner", {0.05f, 1.2f}, {9, 0}, {70, -70}, -2000},
  };
  std::vector<hb::Object*> pieces;
  for (const Shot& s : shots) {
    hb::Object* o = box(s.what, s.from, s.size, true);
    auto* rb = o->getComponent<hb::RigidBody>();
    rb->setVelocity(s.velocity);
    rb->setAngularVelocity(s.spin);
    pieces.push_back(o);
  }
  for (int i = 0; i < 60; ++i) {
    steps(1);
    for (hb::Object* o : pieces) {
      hb::Vec2 p = o->position();
      ASSERT_GT(p.y, -3.0f) << o->name << " went through the floor, step " << i;
      ASSERT_GT(p.x, -15.0f) << o->name << " went through the left wall, step " << i;
      ASSERT_LT(p.x, 15.0f) << o->name << " went through the right wall, step " << i;
    }
  }
}

TEST_F(BodiesTest, TimeScaleZeroFreezes) {
  Object* b = ball("Ball", {0, 10}, 0.5f);
  b->getComponent<RigidBody>()->setVelocity({3, 0});
  steps(5);
  Vec2 p = b->position();
  scene.time().setScale(0);
  for (int i = 0; i < 30; ++i) scene.frame(1 / 60.f);
  EXPECT_EQ(b->position(), p);
  scene.time().setScale(1);
  for (int i = 0; i < 30; ++i) scene.frame(1 / 60.f);
  EXPECT_LT(b->position().y, p.y - 0.5f);
  EXPECT_GT(b->position().x, p.x + 1.0f);
}

TEST_F(BodiesTest, ObjectFollowsItsBodyAndCodeMovesTeleport) {
  // The body sits under a moved, turned and mirrored parent: world poses must still agree.
  Object* parent = scene.create("Parent");
  parent->setPosition({5, 3});
  parent->setLocalEuler({0, 180, 30});
  parent->setLocalScale({2, 2, 1});
  Object* b = scene.create("Ball", parent);
  b->setLocalPosition({1, 0, 0});
  auto* rb = b->addComponent<RigidBody>();
  b->addComponent<CircleCollider>()->radius = 0.25f;
  Vec2 start = b->position();
  EXPECT_NEAR(Vec2::distance(rb->position(), start), 0, 1e-4f);
  steps(25);  // half a second of free fall
  EXPECT_NEAR(b->position().x, start.x, 1e-3f);
  EXPECT_NEAR(b->position().y, start.y - 0.5f * 9.81f * 0.25f, 0.05f);
  EXPECT_NEAR(Vec2::distance(rb->position(), b->position()), 0, 1e-4f);
  EXPECT_NEAR(wrapAngle(rb->rotation() - b->rotation()), 0, 1e-3f);

  b->setPosition({-4, 8});  // by code: the body goes there, keeping its speed
  float vy = rb->velocity().y;
  steps(1);
  EXPECT_NEAR(b->position().x, -4, 1e-3f);
  EXPECT_NEAR(b->position().y, 8 + (vy - 9.81f * 0.02f) * 0.02f, 1e-3f);

  parent->setPosition({15, 3});  // moving an ancestor moves the body too
  EXPECT_NEAR(b->position().x, 6, 1e-3f);
  steps(1);
  EXPECT_NEAR(b->position().x, 6, 1e-3f);
  EXPECT_NEAR(Vec2::distance(rb->position(), b->position()), 0, 1e-4f);

  rb->setAngularVelocity(90);
  steps(10);
  EXPECT_NEAR(wrapAngle(rb->rotation() - b->rotation()), 0, 1e-3f);
}

TEST_F(BodiesTest, MoveRotationReachesTheAngleInOneStep) {
  world->gravity = {0, 0};
  Object* o = box("Limb", {0, 0}, {0.2f, 1}, true);
  auto* rb = o->getComponent<RigidBody>();
  rb->angularDamping = 0;
  rb->moveRotation(90);
  steps(1);
  EXPECT_NEAR(rb->rotation(), 90, 0.5f);
  EXPECT_NEAR(o->rotation(), 90, 0.5f);
  rb->moveRotation(170);
  steps(1);
  rb->moveRotation(-170);  // the short way round: on through 180, not back through 0
  steps(1);
  EXPECT_NEAR(wrapAngle(rb->rotation()), -170, 0.5f);
  EXPECT_GT(rb->rotation(), 170);
  rb->moveRotation(rb->rotation() - 120);  // Box2D turns a body at most 90 degrees a step
  steps(1);
  EXPECT_NEAR(wrapAngle(rb->rotation()), 100, 0.5f);

  rb->setBodyType(RigidBody::BodyType::Kinematic);
  rb->setAngularVelocity(0);
  rb->moveRotation(145);
  steps(6);  // a kinematic body does not keep turning afterwards
  EXPECT_NEAR(wrapAngle(rb->rotation()), 145, 0.5f);
}

TEST_F(BodiesTest, BodyTypeSwitchesAtRunTime) {
  Object* o = ball("Ball", {0, 10}, 0.5f);
  auto* rb = o->getComponent<RigidBody>();
  steps(10);
  float y = o->position().y;
  EXPECT_LT(y, 10);
  rb->setBodyType(RigidBody::BodyType::Kinematic);
  EXPECT_EQ(rb->actualMass(), 0);
  rb->setVelocity({0, 1});
  steps(10);
  EXPECT_NEAR(o->position().y, y + 0.2f, 1e-3f);  // no gravity, keeps its velocity
  rb->bodyType = RigidBody::BodyType::Static;     // a field write works too
  steps(10);
  EXPECT_NEAR(o->position().y, y + 0.2f, 1e-3f);
  rb->bodyType = RigidBody::BodyType::Dynamic;
  steps(10);
  EXPECT_LT(o->position().y, y);
  EXPECT_NEAR(rb->actualMass(), 1, 1e-4f);  // the mass field, not the collider's area
  rb->useAutoMass = true;
  steps(1);
  EXPECT_NEAR(rb->actualMass(), kPi * 0.25f, 1e-3f);
}

TEST_F(BodiesTest, HeldWeaponBecomesPartOfTheLimbsBody) {
  Object* g = ground();
  Object* limb = box("Limb", {0, 3}, {0.3f, 1}, true);
  auto* limbBody = limb->getComponent<RigidBody>();
  limbBody->gravityScale = 0;
  Object* weapon = box("Weapon", {3, 3}, {0.2f, 1.5f}, true);
  auto* weaponShape = weapon->getComponent<Collider>();
  record(weapon);
  steps(2);
  EXPECT_EQ(weaponShape->attachedBody(), weapon->getComponent<RigidBody>());

  // Picked up: under the hand, its own body removed.
  weapon->setParent(limb, false);
  weapon->setLocalPosition({0.5f, -0.5f, 0});
  scene.destroy(weapon->getComponent<RigidBody>());
  steps(1);
  EXPECT_EQ(weaponShape->attachedBody(), limbBody);
  EXPECT_EQ(weapon->getComponent<RigidBody>(), nullptr);

  limbBody->setVelocity({0, -3});  // the limb drops: the blade goes with it and hits first
  steps(40);
  EXPECT_GE(count("Weapon:begin:Ground"), 1);
  EXPECT_NEAR(weapon->localPosition().x, 0.5f, 1e-5f);  // still where the hand holds it
  auto hit = world->raycast({-5, limb->position().y - 0.5f}, {1, 0}, 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, limb);  // the limb itself first, then the blade beside it
  hit = world->raycast({5, weapon->position().y}, {-1, 0}, 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, weapon);
  EXPECT_EQ(hit->collider, weaponShape);

  // Dropped: back at the top level with a body of its own.
  weapon->setParent(nullptr);
  weapon->addComponent<RigidBody>();
  steps(1);
  EXPECT_EQ(weaponShape->attachedBody(), weapon->getComponent<RigidBody>());
  limbBody->setVelocity({0, 5});
  steps(10);
  EXPECT_GT(limb->position().y - weapon->position().y, 0.5f);
  (void)g;
}

TEST_F(BodiesTest, CollidersWithNoBodyAreStaticAndMoveWithTheirObject) {
  Object* platform = box("Platform", {0, 0}, {4, 0.5f}, false);
  Object* b = ball("Ball", {0, 2}, 0.5f);
  steps(60);
  EXPECT_NEAR(b->position().y, 0.75f, 0.05f);
  EXPECT_EQ(platform->getComponent<Collider>()->attachedBody(), nullptr);
  platform->setPosition({0, -3});
  steps(60);
  EXPECT_NEAR(b->position().y, -2.25f, 0.05f);
}

}  // namespace
