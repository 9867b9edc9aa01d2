/*
 * A skill's collider must go on working for a tenth of a second after it touches something outside
 * its own side, and then switch off. The first test calls the trigger handler directly for pairs
 * of tags, and the second lets the physics deliver the touch.
 */
#include "fighters/checkDontDame.h"

#include "engine/physics/CircleCollider.h"
#include "scenarios/ragdoll_fixture.h"

namespace ragdoll_test {
namespace {

class CheckDontDameTest : public RagdollScene {};

TEST_F(CheckDontDameTest, FirstTouchOutsideItsSideSwitchesTheColliderOffATenthLater) {
  // A player skill ignores weapon, player and skillP, and an enemy skill ignores weaponEnemy,
  // enemy and skillE. Other tags, even an unlisted one such as sky, switch it off.
  struct Case {
    const char* own;
    const char* other;
    bool switchesOff;
  } cases[] = {
      {"skillP", "ground", true},      {"skillP", "enemy", true},
      {"skillP", "weaponEnemy", true}, {"skillP", "trap", true},
      {"skillP", "weapon", false},     {"skillP", "player", false},
      {"skillP", "skillP", false},     {"skillE", "weaponEnemy", false},
      {"skillE", "enemy", false},      {"skillE", "skillE", false},
      {"skillE", "player", true},      {"skillE", "sky", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.own << " touching " << c.other);
    // Clearing the log keeps a "yes" from an earlier row from satisfying this one.
    log.clear();
    Object* skill = scene.create("Skill");
    skill->tag = c.own;
    auto* own = skill->addComponent<CircleCollider>();
    own->isTrigger = true;
    auto* check = skill->addComponent<checkDontDame>();
    Object* other = scene.create("Other");
    other->tag = c.other;
    auto* theirs = other->addComponent<BoxCollider>();
    steps(1);

    check->onTriggerBegin(*theirs);
    seconds(0.08f);
    EXPECT_TRUE(own->enabled());
    // The two waits add up to 0.12 s, just past the delay.
    seconds(0.04f);
    EXPECT_EQ(own->enabled(), !c.switchesOff);
    EXPECT_EQ(log.contains("yes"), !c.switchesOff);
    scene.destroyImmediate(skill);
    scene.destroyImmediate(other);
  }
}

TEST_F(CheckDontDameTest, SkillTouchingGroundInTheWorldDealsItsHitOnce) {
  ground();
  Object* skill = box("Skill", {0, 0.4f}, {0.2f, 0.2f});
  skill->tag = "skillP";
  skill->getComponent<Collider>()->isTrigger = true;
  skill->getComponent<RigidBody>()->gravityScale = 0;
  // With gravity off, this speed alone carries the skill down into the ground, well within the
  // half second that follows.
  skill->getComponent<RigidBody>()->setVelocity({0, -2});
  skill->addComponent<checkDontDame>();
  seconds(0.5f);
  EXPECT_FALSE(skill->getComponent<Collider>()->enabled());
}

}  // namespace
}  // namespace ragdoll_test
