#include "fighters/AI.h"

#include <algorithm>

#include "scenarios/ragdoll_fixture.h"
#include "weapons/WeaponController.h"

namespace ragdoll_test {
namespace {

constexpr int kObstacleLayer = 16;
constexpr LayerMask kObstacleMask = LayerMask::of({kObstacleLayer});

/// An AI on a still object (no body of its own, so its distance to the target stays put) that
/// drags a weightless box parked far away, out of the obstacle ray's layers.
class AITest : public RagdollScene {
 protected:
  struct Enemy {
    Object* root = nullptr;
    AI* ai = nullptr;
    RigidBody* body = nullptr;
  };

  Object* player(Vec2 at, const char* name = "Player") {
    Object* p = scene.create(name);
    p->tag = "player";
    p->setPosition(at);
    return p;
  }

  Enemy enemy(Vec2 at, Object* target, Object* parent = nullptr) {
    Enemy e;
    e.root = scene.create("Enemy", parent);
    e.root->setPosition(at);
    e.ai = e.root->addComponent<AI>();
    e.ai->force = 50;
    e.ai->timeToMoveTarget = 0;  // chasing unless a case asks for the opening
    e.ai->whatToHit = kObstacleMask;
    if (target) e.ai->target = target;
    // Each dragged box parked apart from the others, so that they never push each other.
    e.body = box("Dragged", {40 + 2.0f * parked++, 40}, {0.3f, 0.3f})->getComponent<RigidBody>();
    e.body->gravityScale = 0;
    e.ai->rigi = e.body;
    return e;
  }

  Object* obstacle(Vec2 at, Vec2 size = {0.5f, 0.5f}) {
    Object* o = box("Obstacle", at, size, nullptr, RigidBody::BodyType::Static);
    o->layer = kObstacleLayer;
    return o;
  }

  /// A held weapon that launches an (inert) bolt per firing, with no cooldown in the way, so
  /// that its firing count `test` counts the AI's calls.
  WeaponController* arm(const Enemy& e) {
    if (!bolt) {
      bolt = scene.create("Bolt");
      bolt->setActive(false);
    }
    Object* o = scene.create("Weapon", e.root);
    auto* w = o->addComponent<WeaponController>();
    w->FirePoint = scene.create("FirePoint", o);
    w->skill = bolt;
    w->numberFireAccept = 1000;
    w->acceptToFire = true;
    return w;
  }
  Object* bolt = nullptr;

  int parked = 0;

  static void expectVelocity(const RigidBody* body, Vec2 v) {
    EXPECT_NEAR(body->velocity().x, v.x, 1e-3f);
    EXPECT_NEAR(body->velocity().y, v.y, 1e-3f);
  }
};

// With force 50 and 0.02 s steps: far chase 10 units/s, near 5, escape 15; the same speeds
// away from the target during the opening. The target stands 8 (far), 3 (near) or exactly 5
// (DistanceActiveAi) units to the right.
TEST_F(AITest, ChaseAndBackAwaySpeedsAtForceFifty) {
  const Vec2 kept{7, -7};  // the velocity before the step, to show it survives
  struct Case {
    const char* name;
    float dx;
    bool opening;
    bool blocked;
    Vec2 velocity;
  } cases[] = {
      {"far chase", 8, false, false, {10, 0}},
      {"near chase", 3, false, false, {5, 0}},
      {"chase at the threshold", 5, false, false, kept},
      {"far back-away", 8, true, false, {-10, 0}},
      {"near back-away", 3, true, false, {-5, 0}},
      {"back-away at the threshold", 5, true, false, kept},
      {"escape while chasing", 8, false, true, {0, 15}},
      {"escape while backing away", 8, true, true, {0, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vec2 target{2, 3};
    const Vec2 at = target - Vec2{c.dx, 0};
    Object* p = player(target);
    Enemy e = enemy(at, p);
    if (c.opening) e.ai->timeToMoveTarget = 1;
    // On the ray: from the enemy along the target's position (2, 3) read as a direction.
    Object* wall = c.blocked ? obstacle(at + Vec2{2, 3}.normalized() * 2) : nullptr;
    e.body->setVelocity(kept);
    steps(1);
    expectVelocity(e.body, c.velocity);
    EXPECT_FLOAT_EQ(e.ai->pos.x, -c.dx);
    EXPECT_FLOAT_EQ(e.ai->cloneTime, c.blocked ? 0.02f : 0);
    for (Object* o : {p, e.root, &e.body->object(), wall})
      if (o) scene.destroy(o);
    steps(1);
  }
}

// The obstacle ray follows the target's world position as a direction, not the line to the
// target: a wall straight between the two is not seen, one off that line but on the ray is.
TEST_F(AITest, ObstacleRayFollowsTheTargetPositionAsADirection) {
  Object* p = player({2, 3});
  Enemy e = enemy({-6, 3}, p);
  Object* between = obstacle({-2, 3}, {0.4f, 1});
  steps(1);
  expectVelocity(e.body, {10, 0});
  between->setActive(false);
  obstacle(Vec2{-6, 3} + Vec2{2, 3}.normalized() * 5);
  steps(1);
  expectVelocity(e.body, {0, 15});
  // The ray is as long as the distance to the target: 3 units away, a wall 5 along is not seen.
  e.root->setPosition({-1, 3});
  obstacle(Vec2{-1, 3} + Vec2{2, 3}.normalized() * 5);
  steps(1);
  expectVelocity(e.body, {5, 0});
  EXPECT_FLOAT_EQ(e.ai->cloneTime, 0);
}

// The escape pattern, step by step with the obstacle held in place: up for 1.8 s, then one way
// until 4 s, the other way until 6 s, then a step with no velocity change that starts it over.
TEST_F(AITest, EscapePatternTimings) {
  struct Case {
    const char* name;
    bool opening;
    Vec2 firstLeg, secondLeg;  // target to the right: toward is +x
  } cases[] = {
      {"chasing", false, {15, 0}, {-15, 0}},
      {"backing away", true, {-15, 0}, {15, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object* p = player({2, 3});
    Enemy e = enemy({-6, 3}, p);
    if (c.opening) e.ai->timeToMoveTarget = 100;
    Object* wall = obstacle(Vec2{-6, 3} + Vec2{2, 3}.normalized() * 2);
    struct Step {
      int step;
      Vec2 velocity;
    } expected[] = {{1, {0, 15}},       {90, {0, 15}},      {91, c.firstLeg}, {200, c.firstLeg},
                    {201, c.secondLeg}, {300, c.secondLeg}, {302, {0, 15}}};
    int done = 0;
    for (const Step& s : expected) {
      if (s.step == 302) {
        // Step 301 passes 6 s: the pattern restarts and leaves the velocity alone.
        steps(300 - done);
        e.body->setVelocity({3, 3});
        steps(1);
        expectVelocity(e.body, {3, 3});
        EXPECT_FLOAT_EQ(e.ai->cloneTime, 0);
        done = 301;
      }
      SCOPED_TRACE(testing::Message() << "step " << s.step);
      steps(s.step - done);
      done = s.step;
      expectVelocity(e.body, s.velocity);
    }
    // A clear ray ends the pattern at once and the plain chase (or back-away) resumes.
    wall->setActive(false);
    steps(1);
    EXPECT_FLOAT_EQ(e.ai->cloneTime, 0);
    expectVelocity(e.body, c.opening ? Vec2{-10, 0} : Vec2{10, 0});
    for (Object* o : {p, e.root, &e.body->object(), wall}) scene.destroy(o);
    steps(1);
  }
}

// The skill fires when the timer reaches 0, which then starts again from its start value. A
// spawned enemy (timeSkill 5) first fires at 5 s, one placed in a level with the default 2 at
// 2 s. It keeps firing after its target is gone; with no weapon the timer stands still.
TEST_F(AITest, SkillFiresOnItsPeriod) {
  struct Case {
    const char* name;
    float timeSkill;
    bool armed;
    bool targetGone;
    std::vector<int> firingSteps;  // within 12 s
  } cases[] = {
      {"spawned", 5, true, false, {250, 500}},
      {"placed", 2, true, false, {100, 200, 300, 400, 500, 600}},
      {"target destroyed", 5, true, true, {250, 500}},
      {"unarmed", 5, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object* p = player({2, 3});
    Enemy e = enemy({-6, 3}, p);
    e.ai->timeSkill = c.timeSkill;
    WeaponController* w = c.armed ? arm(e) : nullptr;
    steps(1);
    EXPECT_FLOAT_EQ(e.ai->timeCD, c.timeSkill);
    if (c.targetGone) scene.destroy(p);
    std::vector<int> fired;
    int last = 0;
    for (int step = 2; step <= 600; ++step) {
      steps(1);
      if (w && w->test > last) fired.push_back(step);
      if (w) last = w->test;
    }
    EXPECT_EQ(fired, c.firingSteps);
    if (!c.armed) {
      EXPECT_FLOAT_EQ(e.ai->timeSkill, c.timeSkill);
    }
    if (!c.targetGone) scene.destroy(p);
    scene.destroy(e.root);
    scene.destroy(&e.body->object());
    steps(1);
  }
}

TEST_F(AITest, SetWeaponControllerFindsTheWeaponArmedLater) {
  Enemy e = enemy({0, 0}, nullptr);
  steps(1);
  EXPECT_FALSE(e.ai->weaponController);
  Object* hand = scene.create("Hand", e.root);
  WeaponController* w = scene.create("Sword", hand)->addComponent<WeaponController>();
  e.ai->setWeaponController();
  EXPECT_EQ(e.ai->weaponController.get(), w);
}

// About 30 of 100 dying enemies throw their weapon: it leaves the hand as a loose "unweapon"
// copy. An unarmed enemy logs "don't have weapon" on the same draw instead.
TEST_F(AITest, AboutThirtyInAHundredDyingEnemiesThrowTheirWeapon) {
  for (bool armed : {true, false}) {
    for (uint64_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(testing::Message() << (armed ? "armed" : "unarmed") << ", seed " << seed);
      std::vector<Enemy> dying;
      std::vector<Ref<WeaponController>> held;
      for (int i = 0; i < 100; ++i) {
        dying.push_back(enemy({0, 0}, nullptr));
        if (armed) held.emplace_back(arm(dying.back()));
      }
      steps(1);
      scene.random().seed(seed);
      log.clear();
      for (Enemy& e : dying) e.ai->DropWeapon();
      steps(1);
      const int thrown = static_cast<int>(scene.findAllWithTag("unweapon").size());
      const int empty = static_cast<int>(std::count_if(
          held.begin(), held.end(), [](const Ref<WeaponController>& w) { return !w; }));
      const int reached = armed ? thrown : log.count("don't have weapon");
      EXPECT_GE(reached, 18);
      EXPECT_LE(reached, 42);
      EXPECT_EQ(empty, armed ? thrown : 0);
      if (armed) {
        EXPECT_FALSE(log.contains("don't have weapon"));
      }
      for (Object* o : scene.findAllWithTag("unweapon")) scene.destroy(o);
      for (Enemy& e : dying) {
        scene.destroy(e.root);
        scene.destroy(&e.body->object());
      }
      steps(1);
    }
  }
}

// Without a target in the template the AI takes the first object tagged "player" (the
// fighter's root comes before its parts), else itself, which keeps it still.
TEST_F(AITest, TargetLookUp) {
  Object* other = player({9, 9}, "Other");
  other->tag = "enemy";
  Object* root = player({4, 0}, "PlayerRoot");
  scene.create("Hip", root)->tag = "player";
  Enemy given = enemy({0, 0}, other);
  Enemy found = enemy({0, 0}, nullptr);
  steps(1);
  EXPECT_EQ(given.ai->target.get(), other);
  EXPECT_EQ(found.ai->target.get(), root);

  scene.destroy(root);
  steps(1);
  Enemy alone = enemy({0, 0}, nullptr);
  alone.body->setVelocity({1, 2});
  steps(5);
  EXPECT_EQ(alone.ai->target.get(), alone.root);
  expectVelocity(alone.body, {1, 2});
  // The found enemy lost its target: it no longer moves either.
  found.body->setVelocity({1, 2});
  steps(1);
  expectVelocity(found.body, {1, 2});
}

// A revival points every enemy AI under the match at the new fighter, and they chase it.
TEST_F(AITest, RevivalRetargetsEveryEnemyOfTheMatch) {
  Object* match = scene.create("Level");
  Object* old = player({-4, 0}, "OldPlayer");
  Enemy a = enemy({0, 0}, old, match);
  Enemy b = enemy({1, 0}, old, scene.create("Wave", match));
  Enemy outside = enemy({2, 0}, old);
  steps(1);
  Object* revived = player({20, 0}, "Revived");
  AI::retargetAll(*match, *revived);
  EXPECT_EQ(a.ai->target.get(), revived);
  EXPECT_EQ(b.ai->target.get(), revived);
  EXPECT_EQ(outside.ai->target.get(), old);
  steps(1);
  expectVelocity(a.body, {10, 0});
  expectVelocity(b.body, {10, 0});
}

// The enemy template on a floor of the arena's layer: the AI drags the chest, rises when the
// ray along the player's position (below and right of the origin) meets the floor, and closes
// in on the player fighter.
TEST_F(AITest, EnemyTemplateChasesAndEscapes) {
  // The floor's top 2.5 units below the world origin, as in the arenas.
  Object* floor = scene.create("Floor");
  floor->tag = "ground";
  floor->layer = kObstacleLayer;
  floor->setPosition({0, -3});
  floor->addComponent<BoxCollider>()->size = {40, 1};
  Object* p = spawn("PlayerFighter", {6, -2.5f});
  Object* e = spawn("EnemyFighter", {-4, -2.5f});
  ASSERT_TRUE(p && e);
  p->setActive(true);
  e->setActive(true);
  AI* ai = e->getComponent<AI>();
  ASSERT_TRUE(ai && ai->rigi);
  ai->force = 50;  // as the levels' spawners give
  EXPECT_EQ(ai->rigi->object().name, "Chest");
  EXPECT_TRUE(ai->whatToHit.contains(kObstacleLayer));
  float closest = 1e9f, maxPattern = 0;
  for (int i = 0; i < 500; ++i) {
    steps(1);
    EXPECT_EQ(ai->target.get(), p);
    closest = std::min(closest, (e->position() - p->position()).length());
    maxPattern = std::max(maxPattern, ai->cloneTime);
  }
  EXPECT_LT(closest, 1.5f);
  EXPECT_GT(maxPattern, 0);  // rose off the floor at least once
}

}  // namespace
}  // namespace ragdoll_test
