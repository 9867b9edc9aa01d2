/*
 * Checks the helpers that the skill shots share, mostly on bare scenes with one or two objects:
 * which side a tag belongs to, how long a shot lives, how it moves and turns, and how its
 * explosion is spawned. Side, motion and explosion are called directly as static functions, while
 * the lifetime is driven through a small component because it needs frames to pass. The last test
 * goes through a weapon controller instead and checks how a weapon finds its skill template during
 * its first frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "weapon_fixture.h"
#include "weapons/SkillExplosion.h"
#include "weapons/SkillLifetime.h"
#include "weapons/SkillMotion.h"
#include "weapons/SkillSide.h"
#include "weapons/destroyer.h"

namespace {

using namespace hb;

TEST(SkillSide, FriendlyContactsAreTheOwnSidesSkillsFightersAndWeapons) {
  struct Case {
    const char* side;
    const char* other;
    bool friendly;
  };
  // Tags are compared whole, not by prefix: "weaponBaseP" is no friend of "skillP" although it
  // begins with "weapon". An untagged shot has no side, so not even another untagged object is
  // friendly to it.
  const Case cases[] = {
      {"skillP", "skillP", true},    {"skillP", "player", true},
      {"skillP", "weapon", true},    {"skillP", "weaponBaseP", false},
      {"skillP", "enemy", false},    {"skillP", "skillE", false},
      {"skillP", "ground", false},   {"skillE", "skillE", true},
      {"skillE", "enemy", true},     {"skillE", "weaponEnemy", true},
      {"skillE", "player", false},   {"skillE", "unweapon", false},
      {"Untagged", "player", false}, {"Untagged", "Untagged", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.side) + " vs " + c.other);
    EXPECT_EQ(SkillSide::isFriendly(c.side, c.other), c.friendly);
  }
  // Narrower than a friendly contact: only the fighter that belongs to the shot's side counts.
  EXPECT_TRUE(SkillSide::isOwnFighter("skillP", "player"));
  EXPECT_TRUE(SkillSide::isOwnFighter("skillE", "enemy"));
  EXPECT_FALSE(SkillSide::isOwnFighter("skillP", "enemy"));
  EXPECT_FALSE(SkillSide::isOwnFighter("Untagged", "player"));
}

TEST(SkillSide, TheSideLayerFollowsTheTagAndLeavesOtherTagsAlone) {
  // The second argument is the layer the object already has, and it comes back unchanged for any
  // tag other than the two skill sides.
  EXPECT_EQ(SkillSide::layerFor("skillP", 3), 8);
  EXPECT_EQ(SkillSide::layerFor("skillE", 3), 10);
  EXPECT_EQ(SkillSide::layerFor("Untagged", 3), 3);
  EXPECT_EQ(SkillSide::layerFor("weapon", 5), 5);
}

// Asks for a lifetime in every update, as a shot would, with a length the test can change between
// frames.
class Ticker : public Component {
  HB_COMPONENT(Ticker)
 public:
  SkillLifetime life;
  float seconds = 1;
  void onUpdate() override { life.tick(*this, seconds); }
};
HB_REGISTER(Ticker)
void Ticker::describe(Describe<Ticker>&) {}

TEST(SkillLifetime, TheFirstRequestDecidesAndALaterShorterOneCutsItShort) {
  constexpr float kFrame = 0.1f;
  Scene scene;
  Object* o = scene.create("Shot");
  auto* t = o->addComponent<Ticker>();
  scene.frame(kFrame);  // first frame asks for 1 s
  t->seconds = 5;       // longer requests later change nothing
  // Ten frames have now run, 0.9 s since the request in the first one, so the shot must still
  // exist. Two more frames carry it past the full second.
  for (int i = 0; i < 9; ++i) scene.frame(kFrame);
  EXPECT_FALSE(o->destroyed());
  scene.frame(kFrame);
  scene.frame(kFrame);
  EXPECT_EQ(scene.findByName("Shot"), nullptr);

  Object* p = scene.create("Other");
  auto* u = p->addComponent<Ticker>();
  u->seconds = 5;
  scene.frame(kFrame);
  u->seconds = 0.2f;  // a shorter request wins
  // The new request of 0.2 s replaces the 5 s one. Four frames of 0.1 s cover it with room for
  // rounding and for the removal itself.
  for (int i = 0; i < 4; ++i) scene.frame(kFrame);
  EXPECT_EQ(scene.findByName("Other"), nullptr);
}

TEST(SkillLifetime, DestroyerCountsItsTimeDownFrameByFrame) {
  Scene scene;
  Object* o = scene.create("Blast");
  o->addComponent<destroyer>()->timeToDestroy = 0.35f;
  // 0.3 s have passed out of 0.35, so the blast is still there. The fourth frame takes the count
  // below zero, and the fifth leaves room for the removal.
  for (int i = 0; i < 3; ++i) scene.frame(0.1f);
  EXPECT_NE(scene.findByName("Blast"), nullptr);
  scene.frame(0.1f);
  scene.frame(0.1f);
  EXPECT_EQ(scene.findByName("Blast"), nullptr);
}

TEST(SkillMotion, SpeedsAndTurnsScaleWithTheFrameTime) {
  Scene scene;
  Object* o = scene.create("Shot");
  o->setRotation(90);  // right axis points up
  auto* rb = o->addComponent<RigidBody>();
  SkillMotion::velocity(rb, o->right(), 200, 0.02f, 100);
  EXPECT_NEAR(rb->velocity().x, 0, 1e-4);
  // 200 x 0.02 x 100 = 400, all of it upwards because the object is turned by 90 degrees. Doubling
  // the frame time gives 800 and not 1200, so the velocity is replaced, not added to.
  EXPECT_NEAR(rb->velocity().y, 400, 1e-3);
  SkillMotion::velocity(rb, o->right(), 200, 0.04f, 100);
  EXPECT_NEAR(rb->velocity().y, 800, 1e-3);
  EXPECT_NEAR(SkillMotion::left(*o).y, -1, 1e-5);

  // The angle is speed x frame time x factor: 30 x 0.5 x 2 = 30 degrees, from 90 down to 60. The
  // next call takes off 60 more and ends at 0.
  SkillMotion::spin(*o, 30, 0.5f, 2);  // clockwise: 30 degrees off
  EXPECT_NEAR(o->rotation(), 60, 1e-3);
  SkillMotion::spin(*o, 30, 1.0f, 2);
  EXPECT_NEAR(o->rotation(), 0, 1e-3);
  SkillMotion::velocity(nullptr, o->right(), 1, 1, 1);  // a shot without a body just flies on
}

TEST(SkillExplosion, ACopyGoesLiveWhereTheShotIsUnrotatedWithItsOwnTag) {
  Scene scene;
  auto tree = std::make_unique<Object>("Boom");
  // The shot is given no tag and the template is, so the check below can tell whose tag the copy
  // carries.
  tree->tag = "skillE";
  Object* prefab = scene.addTemplate("Boom", std::move(tree));
  Object* shot = scene.create("Shot");
  shot->setPosition({3, 4});
  shot->setRotation(45);
  // With no explosion set, spawning gives null, so a caller has to check the result before using
  // it.
  EXPECT_EQ(SkillExplosion::spawn(scene, nullptr, shot->position()), nullptr);
  Object* copy = SkillExplosion::spawn(scene, prefab, shot->position());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(copy->parent(), nullptr);
  EXPECT_EQ(copy->tag, "skillE");
  EXPECT_NEAR(copy->position().x, 3, 1e-5);
  EXPECT_NEAR(copy->position().y, 4, 1e-5);
  EXPECT_NEAR(copy->rotation(), 0, 1e-5);
}

using SkillTemplateOfFamily = test::WeaponFixture;

// A weapon template without a skill of its own fires the template named after its record's
// family; one that names a skill keeps it; a family with no template fires nothing.
TEST_F(SkillTemplateOfFamily, TheRecordsFamilyNamesTheTemplate) {
  Weapon* rec = record("06", 10, 15);
  rec->skillFamily = "Demo";
  auto tree = std::make_unique<Object>("Skill_Demo");
  tree->addComponent<test::LaunchedSkill>();
  Object* demo = scene.addTemplate("Skill_Demo", std::move(tree));

  WeaponController* plain = sword(rec);
  WeaponController* own = sword(rec);
  // Set before the first frame, since the family's template is filled in during that frame and
  // only where no skill is named yet. Both controllers share one record, so this field is all that
  // sets them apart.
  own->skill = skillTemplate;
  Weapon* missing = record("09", 10, 15);
  missing->skillFamily = "Nothing";
  WeaponController* none = sword(missing);
  frame();
  EXPECT_EQ(plain->skill.get(), demo);
  EXPECT_EQ(own->skill.get(), skillTemplate);
  EXPECT_EQ(none->skill.get(), nullptr);
}

}  // namespace
