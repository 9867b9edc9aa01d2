// Skills that drag their fighter (machete dash and lunge, flying saw) and skills that come back
// (boomerang, chained mace).
#include "engine/physics/DistanceJoint.h"
#include "fighters/Pull.h"
#include "weapon_fixture.h"
#include "weapons/BoomerangEffect.h"
#include "weapons/HoloMaceEffect.h"
#include "weapons/MacheteBullet.h"
#include "weapons/UpdateMacheteBullet.h"
#include "weapons/tobiSawEffect.h"

namespace hb::test {

// Builders for skills that work on their fighter through a shared Pull. Tests create the fighters
// first, then the Pull that points at their bodies, and then the skill that uses it.
class DragSkillTest : public WeaponFixture {
 protected:
  /// The scene's drag component with player 1's body (and player 2's when given).
  Pull* makePull(Object* p1, Object* p2 = nullptr) {
    pull = scene.create("Pull")->addComponent<Pull>();
    pull->rigi = p1->getComponent<RigidBody>();
    // Without p2 the second body stays unset, which is how a test sets up a scene with no second
    // player to drag.
    if (p2) pull->rigiP2 = p2->getComponent<RigidBody>();
    return pull;
  }

  /// A flying skill object: a weightless dynamic body with a small solid box.
  Object* skillObject(const char* name, const char* tag, Vec2 at, float rotation = 0) {
    Object* o = scene.create(name);
    o->tag = tag;
    o->setPose(at, rotation);
    auto* rb = o->addComponent<RigidBody>();
    rb->gravityScale = 0;
    // The box is solid, not a trigger, so a skill that has to pass through things must change that
    // itself.
    o->addComponent<BoxCollider>()->size = {0.3f, 0.3f};
    return o;
  }

  /// A tall static wall tagged "ground" at x.
  Object* wall(float x) {
    Object* o = scene.create("Wall");
    o->tag = "ground";
    o->layer = 16;
    o->setPosition({x, 0});
    // x is the wall's centre, so its near face is half a unit closer: at x = 6 the face is at 5.5.
    // The height of 20 keeps a skill from passing over or under it.
    o->addComponent<BoxCollider>()->size = {1, 20};
    return o;
  }

  // Comparing directions alone keeps the tests independent of how strong each pull is.
  static Vec2 dir(Vec2 v) { return v.normalized(); }

  Pull* pull = nullptr;
};

// ---- machete dash ------------------------------------------------------------------------

TEST_F(DragSkillTest, AMacheteDashKicksItsFighterAlongTheBladeAndMovesHim) {
  Fighter p = player({0, 5});
  makePull(p.root);
  Object* m = skillObject("Machete", "skillP", {1, 5});
  m->addComponent<MacheteBullet>()->force = 20;
  frame();
  // Kick: right x 3, through Pull.Bullet.
  EXPECT_EQ(dir(p.root->getComponent<RigidBody>()->velocity()), (Vec2{1, 0}));
  // With a frame of 1/60 s this is 20 / 60 * 15, or 5 units a second along the blade.
  EXPECT_NEAR(m->getComponent<RigidBody>()->velocity().x, 20 * kFrame * 15, 1e-3);
  runSeconds(0.2f);
  EXPECT_GT(p.root->position().x, 2);
  EXPECT_NEAR(p.root->position().y, 5, 0.01f);
}

TEST_F(DragSkillTest, AnEnemyMacheteDragsTheSecondPlayerOnlyWhenThereIsOne) {
  for (bool twoPlayers : {false, true}) {
    SCOPED_TRACE(twoPlayers);
    Fighter p = player({0, 5});
    // The fighters are ten units apart in height, so neither can bump the other, and any sideways
    // movement comes from the drag.
    Fighter e = enemy({0, -5});
    makePull(p.root, twoPlayers ? e.root : nullptr);
    Object* m = skillObject("Machete", "skillE", {1, -5});
    m->addComponent<MacheteBullet>()->force = 20;
    runSeconds(0.2f);
    EXPECT_NEAR(p.root->position().x, 0, 1e-3);  // never the player
    if (twoPlayers)
      EXPECT_GT(e.root->position().x, 2);
    else
      EXPECT_NEAR(e.root->position().x, 0, 1e-3);
    // Both passes create a full set of objects, so everything goes here; a Pull left from the
    // first pass would still know no second player.
    for (Object* o : {p.root, e.root, m, &pull->object()}) scene.destroyImmediate(o);
  }
}

TEST_F(DragSkillTest, ASweepingMacheteDragsItsFighterRoundTheLoopInFifthsOfASecond) {
  Fighter p = player();
  makePull(p.root);
  auto* mb = skillObject("Machete", "skillP", {1, 0})->addComponent<MacheteBullet>();
  mb->checkRotat = true;
  auto* body = p.root->getComponent<RigidBody>();
  struct Step {
    float t;
    Vec2 d;
  };
  // Each component of a unit diagonal, about 0.707.
  const float s = 1 / std::sqrt(2.f);
  // Up, up-right, right, down-right, down, up-left (not down-left), left, then up again.
  for (Step st : {Step{0.1f, {0, 1}},
                  {0.3f, {s, s}},
                  {0.5f, {1, 0}},
                  {0.7f, {s, -s}},
                  {0.9f, {0, -1}},
                  {1.1f, {-s, s}},
                  {1.3f, {-1, 0}},
                  {1.5f, {0, 1}}}) {
    // Each time lies in the middle of a 0.2 s slot, away from the switches. Seven directions take
    // 1.4 s, so 1.5 is 0.1 s into the second round and expects up again. Waiting on the effect's
    // own clock avoids drift between it and the test.
    SCOPED_TRACE(st.t);
    while (mb->timeToRotation < st.t) frame();
    Vec2 d = dir(body->velocity());
    EXPECT_NEAR(d.x, st.d.x, 1e-3);
    EXPECT_NEAR(d.y, st.d.y, 1e-3);
  }
}

TEST_F(DragSkillTest, ABackAndForthMacheteTurnsEveryThreeQuartersOfASecondAndNeverExplodes) {
  Fighter p = player();
  makePull(p.root);
  Object* m = skillObject("Machete", "skillP", {1, 0});
  auto* mb = m->addComponent<MacheteBullet>();
  mb->force = 20;
  mb->checkMulti = true;
  auto* body = p.root->getComponent<RigidBody>();
  frame();
  // The opening kick is wiped out, so a velocity seen later must come from a turn. At about 0.72
  // s, just before the first turn, the fighter must still be at rest.
  body->setVelocity({0, 0});
  runSeconds(0.7f);
  EXPECT_GT(m->getComponent<RigidBody>()->velocity().x, 0);
  EXPECT_EQ(body->velocity(), (Vec2{0, 0}));
  runSeconds(0.1f);  // first turn at 0.75 s: back to the left, the fighter is kicked up x 1.7
  EXPECT_LT(m->getComponent<RigidBody>()->velocity().x, 0);
  EXPECT_NEAR(dir(body->velocity()).y, 1, 1e-3);
  runSeconds(0.75f);  // and out to the right again, kicked forward x 2.3
  EXPECT_GT(m->getComponent<RigidBody>()->velocity().x, 0);
  EXPECT_NEAR(dir(body->velocity()).x, 1, 1e-3);
  // A hostile hit like this would end the single version; here the machete has to survive it and
  // fly on until its lifetime is over.
  mb->onContactBegin(striker("enemy"));
  frame();
  EXPECT_FALSE(m->destroyed());
  runSeconds(3.5f);  // lifetime 5 s
  EXPECT_EQ(scene.findObjectsOfType<MacheteBullet>().size(), 0u);
}

TEST_F(DragSkillTest, ASingleMacheteExplodesOnItsFirstHitThatIsNotFriendly) {
  Fighter p = player();
  makePull(p.root);
  auto blast = std::make_unique<Object>("Blast");
  blast->addComponent<LaunchedSkill>();
  Object* blastTemplate = scene.addTemplate("Blast", std::move(blast));
  Object* m = skillObject("Machete", "skillP", {1, 0});
  auto* mb = m->addComponent<MacheteBullet>();
  mb->prefab = blastTemplate;
  frame();
  // These three tags belong to a skillP machete's own side. The count of 0 afterwards also shows
  // that launched() does not include the blast template itself.
  for (const char* friendlyTag : {"player", "weapon", "skillP"})
    mb->onContactBegin(striker(friendlyTag));
  frame();
  EXPECT_EQ(launched(), 0);
  EXPECT_FALSE(m->destroyed());
  mb->onContactBegin(striker("ground"));
  frame();
  EXPECT_EQ(launched(), 1);
  EXPECT_EQ(scene.findObjectsOfType<MacheteBullet>().size(), 0u);
}

// ---- machete lunge -------------------------------------------------------------------------

TEST_F(DragSkillTest, ALungeStopsWhereItHitsAndPullsOnceThenEveryFrameFromItsTime) {
  Fighter p = player();
  makePull(p.root);
  Object* m = skillObject("Lunge", "skillP", {1, 0});
  auto* lunge = m->addComponent<UpdateMacheteBullet>();
  lunge->force = 20;
  lunge->forceDrag = 2;
  auto* body = p.root->getComponent<RigidBody>();
  runSeconds(0.5f);
  EXPECT_GT(m->position().x, 2);
  // While the lunge is in flight it does not drag the fighter; the first pull has to wait for a
  // hit that is not friendly.
  EXPECT_EQ(body->velocity(), (Vec2{0, 0}));
  lunge->onContactBegin(striker("player"));  // friendly: only a log line
  EXPECT_TRUE(log.contains("yes"));
  EXPECT_EQ(body->velocity(), (Vec2{0, 0}));
  lunge->onContactBegin(striker("enemy"));
  // With a frame of 1/60 s this is 2 * 70 / 60 * 120 = 280 units a second, where the leading 2 is
  // forceDrag.
  EXPECT_NEAR(body->velocity().x, 2 * 70 * kFrame * 120, 1e-3);
  // A kinematic body with its collider off stays where it hit and can report no second contact, so
  // the hit gives one pull only.
  EXPECT_EQ(m->getComponent<RigidBody>()->bodyType, RigidBody::BodyType::Kinematic);
  EXPECT_FALSE(m->getComponent<Collider>()->enabled());
  Vec2 stopped = m->position();
  // Clearing the velocity after the single pull makes any later one show up.
  body->setVelocity({0, 0});
  runSeconds(1.4f);  // 1.9 s: no more pulls
  EXPECT_EQ(body->velocity(), (Vec2{0, 0}));
  EXPECT_NEAR(Vec2::distance(m->position(), stopped), 0, 1e-4);
  runSeconds(0.2f);  // past 2 s: pulled every frame
  for (int i = 0; i < 3; ++i) {
    // The velocity is cleared before each frame, so a positive value proves a pull in that very
    // frame and not movement left from the one before.
    body->setVelocity({0, 0});
    frame();
    EXPECT_GT(body->velocity().x, 0);
  }
  // This passes 5.2 s in all, by which time the lunge must have removed itself.
  runSeconds(3.1f);
  EXPECT_EQ(scene.findObjectsOfType<UpdateMacheteBullet>().size(), 0u);
}

// ---- flying saw ----------------------------------------------------------------------------

TEST_F(DragSkillTest, ASawFlingsItsFighterWithTheFastDashAndHumsUntilItGoes) {
  Fighter p = player();
  makePull(p.root);
  Object* saw = scene.create("Saw");
  saw->tag = "skillP";
  auto* fx = saw->addComponent<tobiSawEffect>();
  fx->nameSound = "saw";
  // This fixture does not set the global audio pointer itself, so the test does it before the
  // saw's first frame, when the sound is played.
  Audio::instance = audio;
  frame();
  auto* body = p.root->getComponent<RigidBody>();
  EXPECT_EQ(dir(body->velocity()), (Vec2{1, 0}));  // first along its right axis
  EXPECT_EQ(audio->played, std::vector<std::string>{"saw"});
  runSeconds(1.1f);
  EXPECT_NE(dir(body->velocity()), (Vec2{1, 0}));  // a new direction every second
  // The total is now about 5.1 s, and the saw must be gone.
  runSeconds(4);
  EXPECT_EQ(scene.findObjectsOfType<tobiSawEffect>().size(), 0u);
}

// ---- boomerang -----------------------------------------------------------------------------

struct ReturnCase {
  // One side's throw: the player's goes right, and the enemy's is turned by 180 degrees to go
  // left.
  const char* tag;
  float throwRotation;  // degrees
};

TEST_F(DragSkillTest, ABoomerangHitsSomethingTurnsHarmlessAndComesBackToItsSide) {
  for (ReturnCase c : {ReturnCase{"skillP", 0}, ReturnCase{"skillE", 180}}) {
    SCOPED_TRACE(c.tag);
    bool enemySide = std::string(c.tag) == "skillE";
    Fighter f = enemySide ? enemy() : player();
    // This sign mirrors the wall and the starting point, so both sides play out the same throw.
    float out = enemySide ? -1 : 1;
    Object* w = wall(6 * out);
    Object* b = skillObject("Boomerang", c.tag, {1.5f * out, 0}, c.throwRotation);
    b->getComponent<RigidBody>()->linearDamping = 1;
    auto* boom = b->addComponent<BoomerangEffect>();
    boom->force = 20;
    Ref<Object> ref(b);
    frame();
    EXPECT_EQ(b->layer, enemySide ? 10 : 8);
    // The boomerang has to pick its own side's fighter as the one to return to, not whatever it
    // hits.
    EXPECT_EQ(boom->target.get(), f.root);
    float farthest = 0, t = 0;
    bool harmlessOnWayBack = false;
    while (ref && t < 9) {
      farthest = std::max(farthest, std::abs(b->position().x));
      // All four signs must hold in the same frame: on its way back, untagged, on layer 0 and a
      // trigger. The flag is kept once set, because the boomerang is gone by the time it is
      // checked.
      if (boom->checkGoBack && b->tag == "Untagged" && b->layer == 0 &&
          b->getComponent<Collider>()->isTrigger)
        harmlessOnWayBack = true;
      frame();
      t += kFrame;
    }
    EXPECT_FALSE(ref) << "not caught";
    EXPECT_GT(farthest, 4.5f);
    // An uncaught boomerang lasts about 10 s, so one gone within 4 s was caught.
    EXPECT_LT(t, 4);  // caught, not expired
    EXPECT_TRUE(harmlessOnWayBack);
    // The other side's throw starts in an empty arena; this wall and fighter would otherwise
    // remain in the scene.
    scene.destroyImmediate(f.root);
    scene.destroyImmediate(w);
  }
}

TEST_F(DragSkillTest, AnUncaughtBoomerangGoesAfterItsTime) {
  // No fighter exists, so nobody can catch it. The checks at 9.9 and 10.1 s bracket its lifetime.
  Object* b = skillObject("Boomerang", "skillP", {0, 0});
  b->addComponent<BoomerangEffect>()->force = 1;
  Ref<Object> ref(b);
  runSeconds(9.9f);
  EXPECT_TRUE(ref);
  runSeconds(0.2f);
  EXPECT_FALSE(ref);
}

// ---- chained mace --------------------------------------------------------------------------

TEST_F(DragSkillTest, AMaceHeadFliesOutThenItsChainHaulsItBackAndTheEffectEnds) {
  Object* root = scene.create("Mace");
  root->tag = "skillP";
  // A kinematic root gives the chain a fixed end: hauling moves the head and does not drag the
  // root toward it.
  root->addComponent<RigidBody>()->bodyType = RigidBody::BodyType::Kinematic;
  Object* head = scene.create("Head", root);
  head->setLocalPosition({0.3f, 0, 0});
  auto* hb = head->addComponent<RigidBody>();
  hb->gravityScale = 0;
  head->addComponent<CircleCollider>()->radius = 0.2f;
  auto* chain = head->addComponent<DistanceJoint>();
  chain->connectedBody = root->getComponent<RigidBody>();
  // Automatic distance is off so that the 0.3 set below stands as the chain's length, equal to the
  // head's starting offset.
  chain->autoDistance = false;
  chain->autoConfigureConnectedAnchor = false;  // the anchor is the chain's root
  chain->distance = 0.3f;
  auto* mace = root->addComponent<HoloMaceEffect>();
  mace->mainWeapon = head;
  mace->force = 10;
  mace->timeToback = 0.5f;
  Ref<Object> ref(root);
  frame();
  EXPECT_EQ(head->tag, "skillP");
  // The joint must be off during the throw, or its short chain would hold the head back at once.
  EXPECT_FALSE(chain->enabled());
  runSeconds(0.4f);
  float out = head->position().x;
  EXPECT_GT(out, 2);
  EXPECT_FALSE(head->getComponent<Collider>()->isTrigger);
  runSeconds(0.2f);  // past timeToback
  EXPECT_TRUE(mace->checkToBack);
  EXPECT_TRUE(head->getComponent<Collider>()->isTrigger);
  EXPECT_TRUE(chain->enabled());
  runSeconds(0.3f);
  EXPECT_LT(head->position().x, out - 1);  // hauled back toward the anchor
  // About 1.3 s have passed at the next check and 1.7 s at the last one. Pulling back at 0.5 s
  // plus one more second puts the end at 1.5 s, between the two.
  runSeconds(0.4f);
  EXPECT_TRUE(ref);
  runSeconds(0.4f);  // the effect goes 1 s after the first pull-back
  EXPECT_FALSE(ref);
}

TEST_F(DragSkillTest, AMacePullsBackEarlyOnAHitThatIsNotFriendly) {
  Object* root = scene.create("Mace");
  root->tag = "skillE";
  Object* head = scene.create("Head", root);
  head->addComponent<RigidBody>()->gravityScale = 0;
  head->addComponent<CircleCollider>()->radius = 0.2f;
  auto* mace = root->addComponent<HoloMaceEffect>();
  mace->mainWeapon = head;
  frame();
  // No frame runs between these contacts, so the time limit cannot trigger the pull-back; only the
  // hit on the player can set the flag.
  for (const char* t : {"enemy", "weaponEnemy", "skillE"}) mace->onContactBegin(striker(t));
  EXPECT_FALSE(mace->checkToBack);
  mace->onContactBegin(striker("player"));
  EXPECT_TRUE(mace->checkToBack);
}

}  // namespace hb::test
