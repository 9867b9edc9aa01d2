/*
 * Checks how a skill effect attaches to a weapon on contact and how a list of modes is cut down to
 * its first entry. The attachment test calls the trigger callback directly with a collider, so it
 * needs no physics step; the mode test needs one step for the component to act.
 */
#include "fighters/GetParent.h"

#include "fighters/hideFirst.h"
#include "scenarios/ragdoll_fixture.h"

namespace ragdoll_test {
namespace {

class GetParentTest : public RagdollScene {};

TEST_F(GetParentTest, SkillEffectRidesAlongWithItsOwnSidesWeaponOnly) {
  struct Case {
    const char* own;
    const char* other;
    bool attaches;
  } cases[] = {
      {"skillP", "weapon", true},       {"skillE", "weaponEnemy", true},
      {"skillP", "weaponEnemy", false}, {"skillE", "weapon", false},
      {"Untagged", "weapon", false},    {"skillP", "player", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.own << " touching " << c.other);
    Object* weapon = scene.create("Weapon");
    weapon->tag = c.other;
    // Offset and turned on purpose: an attachment that kept the local position instead of the
    // world position would move the effect away from (3, 4).
    weapon->setPosition({2, 1});
    weapon->setRotation(30);
    auto* col = weapon->addComponent<BoxCollider>();
    Object* effect = scene.create("Effect");
    effect->tag = c.own;
    effect->setPosition({3, 4});
    effect->addComponent<GetParent>()->onTriggerBegin(*col);
    EXPECT_EQ(effect->parent() == weapon, c.attaches);
    EXPECT_NEAR(effect->position().x, 3, 1e-4f);  // world position kept
    EXPECT_NEAR(effect->position().y, 4, 1e-4f);
    // The effect goes first because it may be a child of the weapon by now.
    scene.destroyImmediate(effect);
    scene.destroyImmediate(weapon);
  }
}

TEST_F(GetParentTest, HideFirstShowsOnlyTheFirstMode) {
  Object* a = scene.create("A");
  Object* b = scene.create("B");
  a->setActive(false);
  b->setActive(false);
  auto* h = scene.create("Modes")->addComponent<hideFirst>();
  h->mode = {a, b};
  // A component with an empty mode list has to get through the same step.
  scene.create("Empty")->addComponent<hideFirst>();
  steps(1);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
}

}  // namespace
}  // namespace ragdoll_test
