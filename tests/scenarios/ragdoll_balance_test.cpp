// The tuned fighter templates as the game uses them: each stands up by itself on the arena
// floor, sways a little, and comes back upright after hits and joystick drags.
#include <cmath>
#include <set>

#include "engine/input/InputSystem.h"
#include "engine/input/Joystick.h"
#include "engine/physics/HingeJoint.h"
#include "fighters/AnimationController.h"
#include "fighters/AnimationControllerEnemy.h"
#include "fighters/FindController.h"
#include "fighters/Pull.h"
#include "fighters/Stand.h"
#include "scenarios/ragdoll_fixture.h"

namespace ragdoll_test {
namespace {

const char* const kTemplates[] = {"PlayerFighter", "EnemyFighter", "Player2Fighter"};
const char* const kParts[] = {"Head",       "Chest",      "Hip",        "UpperArm_R",
                              "LowerArm_R", "UpperArm_L", "LowerArm_L", "UpperLeg_R",
                              "LowerLeg_R", "UpperLeg_L", "LowerLeg_L"};

/// Where a fighter's body is: heights above the floor (y = 0) and the chest's lean.
struct Pose {
  float hip = 0, head = 0, lean = 0, x = 0;
};

class RagdollBalance : public RagdollScene, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    RagdollScene::SetUp();
    ground()->layer = 16;  // the arena layer
  }
  Object* fighter(Vec2 feet = {0, 0}) {
    Object* f = spawn(GetParam(), feet);
    EXPECT_NE(f, nullptr);
    return f;
  }
  static RigidBody* part(Object* f, const char* name) {
    Object* o = f->find(name);
    return o ? o->getComponent<RigidBody>() : nullptr;
  }
  static Pose pose(Object* f) {
    return {part(f, "Hip")->position().y, part(f, "Head")->position().y,
            wrapAngle(part(f, "Chest")->rotation()), part(f, "Hip")->position().x};
  }
  static bool upright(const Pose& p, float standingHip) {
    return p.hip >= 0.8f * standingHip && p.head > p.hip + 0.5f && std::fabs(p.lean) < 20;
  }
  /// Lets a fighter that slides after a drag come to rest (at most 3 s).
  void settle(Object* f) {
    for (int i = 0; i < 150 && part(f, "Hip")->velocity().length() > 0.5f; ++i) steps(1);
  }
  /// Seconds until the fighter is upright and stays so for half a second (or -1 within `limit`).
  float recovery(Object* f, float standingHip, float limit = 4) {
    float since = -1;
    for (int i = 0; i * kStep < limit; ++i) {
      steps(1);
      bool up = upright(pose(f), standingHip);
      if (up && since < 0) since = i * kStep;
      if (!up) since = -1;
      if (since >= 0 && (i * kStep - since) >= 0.5f) return since;
    }
    return -1;
  }
};

TEST_P(RagdollBalance, TemplateHasTheElevenPartsEachWithItsHitReaction) {
  Object* t = fighterTemplate(GetParam());
  ASSERT_NE(t, nullptr);
  bool player = std::string(GetParam()) == "PlayerFighter";
  std::set<std::string> strikers;
  for (const char* name : kParts) {
    SCOPED_TRACE(name);
    Object* o = t->find(name);
    ASSERT_NE(o, nullptr);
    EXPECT_NE(o->getComponent<RigidBody>(), nullptr);
    EXPECT_NE(o->getComponent<Collider>(), nullptr);
    if (player)
      EXPECT_NE(o->getComponent<AnimationController>(), nullptr);
    else
      EXPECT_NE(o->getComponent<AnimationControllerEnemy>(), nullptr);
    if (o->tag == "weaponBaseP" || o->tag == "weaponBaseE")
      strikers.insert(name);
    else
      EXPECT_EQ(o->tag, player ? "player" : "enemy");
    if (std::string(name) != "Hip") {
      EXPECT_NE(o->getComponent<HingeJoint>(), nullptr);
    }
  }
  if (std::string(GetParam()) == "EnemyFighter") {
    // A computer enemy strikes with fists that are children of its forearms: at its death
    // only they are hidden, and the sword in its hand stays to lie as inert ground.
    EXPECT_TRUE(strikers.empty());
    for (const char* fist : {"LowerArm_R/Fist_R", "LowerArm_L/Fist_L"}) {
      Object* o = t->find(fist);
      ASSERT_NE(o, nullptr) << fist;
      EXPECT_EQ(o->tag, "weaponBaseE");
      EXPECT_NE(o->getComponent<Collider>(), nullptr);
    }
  } else {
    EXPECT_EQ(strikers, (std::set<std::string>{"LowerArm_R", "LowerArm_L"}));
  }
  EXPECT_EQ(t->tag, player ? "player" : "enemy");
  EXPECT_NE(t->getComponent<Stand>(), nullptr);
  auto* sensor = t->getComponent<Collider>();
  ASSERT_NE(sensor, nullptr);
  EXPECT_TRUE(sensor->isTrigger);
}

TEST_P(RagdollBalance, LeftAloneForTenSecondsItKeepsItsFullHeight) {
  Object* f = fighter();
  steps(1);
  float standingHip = pose(f).hip;
  float lowestHip = 1e9f, minGap = 1e9f, maxLean = 0, minLean = 0;
  for (int i = 0; i < 500; ++i) {
    steps(1);
    Pose p = pose(f);
    lowestHip = std::min(lowestHip, p.hip);
    minGap = std::min(minGap, p.head - p.hip);
    maxLean = std::max(maxLean, p.lean);
    minLean = std::min(minLean, p.lean);
  }
  EXPECT_GE(lowestHip, 0.8f * standingHip);
  EXPECT_GT(minGap, 0.5f);
  EXPECT_LT(std::max(maxLean, -minLean), 10);
  EXPECT_NEAR(pose(f).x, 0, 0.5f);  // it does not walk off
}

TEST_P(RagdollBalance, RecoversUprightWithinTwoSecondsAfterHits) {
  struct Hit {
    const char* part;
    Vec2 velocity;
  } hits[] = {
      {"Chest", {8, 0}},  {"Chest", {-8, 0}}, {"Head", {12, 2}},      {"Head", {-12, 2}},
      {"Hip", {6, 0}},    {"Hip", {-6, 3}},   {"Chest", {4, 6}},      {"UpperLeg_R", {-7, 0}},
      {"Chest", {14, 0}}, {"Head", {0, -10}}, {"LowerLeg_L", {6, 0}},
  };
  Object* f = fighter();
  steps(1);
  float standingHip = pose(f).hip;
  seconds(1);
  for (const Hit& h : hits) {
    SCOPED_TRACE(testing::Message()
                 << h.part << " hit at " << h.velocity.x << ", " << h.velocity.y);
    part(f, h.part)->setVelocity(h.velocity);
    float t = recovery(f, standingHip);
    EXPECT_GE(t, 0);
    EXPECT_LE(t, 2);
  }
}

TEST_P(RagdollBalance, RecoversAfterTheRootsBareBodyKnockBack) {
  // The knock-back of a bare-body hit on the root: 1 x 33 x 100 x frame time, as the fighter
  // managers set it.
  Object* f = fighter();
  steps(1);
  float standingHip = pose(f).hip;
  seconds(1);
  for (float dir : {1.f, -1.f, 1.f}) {
    f->getComponent<RigidBody>()->setVelocity({dir * 33 * 100 / 60.f, 0});
    float t = recovery(f, standingHip);
    EXPECT_GE(t, 0);
    EXPECT_LE(t, 2);
  }
}

TEST_P(RagdollBalance, RecoversWithinTwoSecondsAfterAJoystickDrag) {
  auto* input = scene.addSystem(std::make_unique<InputSystem>());
  auto* pull = scene.create("Controller")->addComponent<Pull>();
  pull->force = 8;  // the game scene's drag strength: 12.8 units/s straight
  auto* js = scene.create("Joystick")->addComponent<Joystick>();
  js->player = 1;
  pull->JS = js;
  Object* f = fighter();
  bool p2 = std::string(GetParam()) == "Player2Fighter";
  if (!f->getComponentInChildren<FindController>()) {
    // Computer enemies are steered by their AI: drag their chest the same way here.
    f->find("Chest")->addComponent<FindController>();
  } else if (p2) {
    pull->P2 = js;
  }
  steps(1);
  float standingHip = pose(f).hip;
  seconds(1);
  struct Drag {
    Key a, b;
    float seconds;
  } drags[] = {
      {Key::D, Key::Unknown, 0.6f}, {Key::A, Key::Unknown, 0.6f}, {Key::W, Key::Unknown, 0.3f},
      {Key::W, Key::D, 0.4f},       {Key::S, Key::A, 0.3f},       {Key::A, Key::Unknown, 0.1f},
  };
  for (const Drag& d : drags) {
    SCOPED_TRACE(testing::Message() << "drag " << static_cast<int>(d.a) << " for " << d.seconds);
    input->push(InputEvent::keyEvent(d.a, true));
    if (d.b != Key::Unknown) input->push(InputEvent::keyEvent(d.b, true));
    float x0 = pose(f).x;
    seconds(d.seconds);
    input->push(InputEvent::keyEvent(d.a, false));
    if (d.b != Key::Unknown) input->push(InputEvent::keyEvent(d.b, false));
    // The hip follows the dragged chest through the joints (a short tap barely moves it).
    float moved = d.seconds >= 0.3f ? 0.3f * 12.8f * d.seconds : 0;
    if (d.a == Key::D) {
      EXPECT_GT(pose(f).x, x0 + moved);
    }
    if (d.a == Key::A) {
      EXPECT_LT(pose(f).x, x0 - moved);
    }
    float t = recovery(f, standingHip);
    EXPECT_GE(t, 0);
    EXPECT_LE(t, 2);
    settle(f);
  }
}

INSTANTIATE_TEST_SUITE_P(Templates, RagdollBalance, ::testing::ValuesIn(kTemplates));

}  // namespace
}  // namespace ragdoll_test
