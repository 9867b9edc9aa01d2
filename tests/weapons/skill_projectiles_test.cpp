// The projectile families on small hand-built shots: the grenade's harmless flight and its
// blast, lifetime against countdown, friendly contacts, the repeating launcher's rhythm, the
// crossbow's volley and the paper plane's turn.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "weapon_fixture.h"
#include "weapons/BattleAxeRotation.h"
#include "weapons/Bullet.h"
#include "weapons/BulletSG.h"
#include "weapons/CrossBowArrow.h"
#include "weapons/Dagger.h"
#include "weapons/DestroyBullet.h"
#include "weapons/DolaBulet.h"
#include "weapons/Force.h"
#include "weapons/GrenadeEffect.h"
#include "weapons/HideClone.h"
#include "weapons/KopisBullet.h"
#include "weapons/MarnumRotation.h"
#include "weapons/PaperPlane.h"
#include "weapons/SandalMul.h"
#include "weapons/ShootBulletMul.h"
#include "weapons/ShurikenRotation.h"
#include "weapons/SkillBulletOnGun.h"
#include "weapons/SkillShatter.h"
#include "weapons/bullets.h"

namespace {

using namespace hb;

/// Marks copies of the test explosion and shot templates.
class Spawned : public Component {
  HB_COMPONENT(Spawned)
 public:
  double at = 0;
  void onCreate() override { at = time().time(); }
};
HB_REGISTER(Spawned)
void Spawned::describe(Describe<Spawned>&) {}

// Each test gets its own "Boom" template with one Spawned component, so explosions can be counted
// without knowing which family made them. The template itself isn't counted: tests read zero booms
// while it is registered.
class SkillProjectiles : public test::WeaponFixture {
 protected:
  void SetUp() override {
    WeaponFixture::SetUp();
    auto boom = std::make_unique<Object>("Boom");
    boom->addComponent<Spawned>();
    // The scene takes ownership of the template. The pointer kept here is only a handle for the
    // shots' prefab fields.
    boomTemplate = scene.addTemplate("Boom", std::move(boom));
  }

  /// A live shot tagged `tag`, hovering, with a small solid box.
  Object* shot(const char* name, const char* tag, Vec2 at = {0, 0}) {
    Object* o = scene.create(name);
    o->tag = tag;
    o->setPosition(at);
    // With gravity off, a shot moves only by its component, by a velocity the test sets or by what
    // it hits, so speeds and positions can be checked against plain formulas.
    o->addComponent<RigidBody>()->gravityScale = 0;
    o->addComponent<BoxCollider>()->size = {0.2f, 0.2f};
    o->addComponent<SpriteRenderer>();
    return o;
  }

  // Nothing in a Boom copy removes it, so the count keeps growing unless a test destroys copies
  // itself. Tests with several rounds therefore compare it with a count taken before.
  int booms() const { return static_cast<int>(scene.findObjectsOfType<Spawned>().size()); }
  // The search is by name alone, so a leftover with the same name from an earlier round would make
  // a removed shot look alive. Loops here clear their objects before the name is used again.
  bool gone(const char* name) const { return scene.findByName(name) == nullptr; }

  Object* boomTemplate = nullptr;
};

// ---- grenade -------------------------------------------------------------------------------

TEST_F(SkillProjectiles, AGrenadeThrustsUntilItsForceFadesThenBurstsAtTwoSeconds) {
  Object* g = shot("Grenade", "skillP", {0, 5});
  // The grenade carries two colliders: the solid box it flies on and a trigger circle for the
  // blast. Through box1 and box2 the component knows which to switch off and which to switch on.
  auto* blast = g->addComponent<CircleCollider>();
  blast->isTrigger = true;
  blast->radius = 1;
  auto* fx = g->addComponent<GrenadeEffect>();
  fx->rigi = g->getComponent<RigidBody>();
  fx->prefab = boomTemplate;
  fx->box1 = g->getComponent<BoxCollider>();
  fx->box2 = blast;
  fx->force = 1.5f;
  fx->nameSource = "boom";
  frame();
  // In flight it belongs to nobody and flies on the box.
  EXPECT_EQ(g->tag, "Untagged");
  EXPECT_EQ(g->layer, 8);
  EXPECT_TRUE(fx->box1->enabled());
  EXPECT_FALSE(blast->enabled());
  // The runs bracket each deadline: about 1.4 s and 1.55 s lie on either side of the end of the
  // thrust, then about 1.95 s and 2.05 s on either side of the fuse.
  runSeconds(1.4f);
  EXPECT_GT(fx->force, 0);
  runSeconds(0.15f);
  EXPECT_LE(fx->force, 0);  // 1.5 of thrust at 1 per second: gone at 1.5 s
  runSeconds(0.4f);
  EXPECT_EQ(booms(), 0);
  runSeconds(0.1f);
  EXPECT_EQ(booms(), 1);
  // The side's tag comes back only with the burst. Until then a touch cannot count as a hit by the
  // player's skill.
  EXPECT_EQ(g->tag, "skillP");
  EXPECT_TRUE(blast->enabled());
  EXPECT_FALSE(fx->box1->enabled());
  EXPECT_EQ(audio->played, std::vector<std::string>{"boom"});
  // The burst grenade lingers so that its blast can touch things: it is still there some 0.35 s
  // later and gone 0.2 s after that, without a second explosion.
  runSeconds(0.35f);
  EXPECT_FALSE(gone("Grenade"));
  runSeconds(0.2f);
  EXPECT_TRUE(gone("Grenade"));
  EXPECT_EQ(booms(), 1);
}

TEST_F(SkillProjectiles, AGrenadeTouchingAnEnemyInFlightHurtsOnlyWithItsBlast) {
  levelMatch();
  Fighter e = enemy({2, 0});
  sys->trueDamageSkillPlayer = 20;
  runSeconds(1.1f);  // the enemy has arrived and can be touched
  Object* g = shot("Grenade", "skillP", {1.0f, 0});
  // Damping brakes the grenade's drift, so the enemy is still within the 1.5 blast radius when the
  // fuse runs out.
  g->getComponent<RigidBody>()->linearDamping = 3;
  auto* blast = g->addComponent<CircleCollider>();
  blast->isTrigger = true;
  blast->radius = 1.5f;
  auto* fx = g->addComponent<GrenadeEffect>();
  fx->rigi = g->getComponent<RigidBody>();
  fx->prefab = boomTemplate;
  fx->box1 = g->getComponent<BoxCollider>();
  fx->box2 = blast;
  fx->force = 1;
  // Thrown at the enemy's hand: it strikes it, stops thrusting, and the enemy is unhurt.
  g->getComponent<RigidBody>()->setVelocity({4, 0});
  runSeconds(0.5f);
  // Fading alone would leave about 0.5 of the thrust here, since it starts at 1 and loses 1 per
  // second. An exact zero after half a second shows that the hit itself cut it off.
  EXPECT_EQ(fx->force, 0);
  EXPECT_EQ(em->HP, 100);
  // This brings the flight to 1.9 s, just short of the fuse, so any loss of health up to here
  // would come from the contact and not from the blast.
  runSeconds(1.4f);
  EXPECT_EQ(em->HP, 100);
  EXPECT_EQ(booms(), 0);
  runSeconds(0.2f);  // the fuse runs out at 2 s
  EXPECT_EQ(booms(), 1);
  EXPECT_LT(em->HP, 100);
  (void)e;
}

TEST_F(SkillProjectiles, AGrenadeWithoutAnExplosionNeverBurstsNorGoes) {
  Object* g = shot("Grenade", "skillE");
  // The explosion, the body and the blast collider are all left unset, so this also checks that
  // the grenade gets through its flight without them.
  auto* fx = g->addComponent<GrenadeEffect>();
  fx->box1 = g->getComponent<BoxCollider>();
  // Without an audio instance the grenade can only log that it found no sound. The run of 5 s goes
  // far past the 2 s fuse, so a burst would have shown by then.
  Audio::instance = nullptr;
  runSeconds(5);
  EXPECT_TRUE(log.contains("No Find any Sound"));
  EXPECT_FALSE(gone("Grenade"));
  EXPECT_EQ(g->tag, "Untagged");
}

// ---- lifetime, countdown, friendly contacts -------------------------------------------------

TEST_F(SkillProjectiles, FriendlyContactsAreIgnoredAndOtherContactsBurst) {
  struct Case {
    const char* tag;
    const char* other;
    bool bursts;
  };
  // The same tag can go either way: "enemy" breaks a "skillP" shot but is passed over by a
  // "skillE" one. The ground is on nobody's side and breaks the shot.
  const Case cases[] = {{"skillP", "player", false},      {"skillP", "weapon", false},
                        {"skillP", "skillP", false},      {"skillP", "enemy", true},
                        {"skillP", "ground", true},       {"skillE", "enemy", false},
                        {"skillE", "weaponEnemy", false}, {"skillE", "player", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " touching " + c.other);
    // A burst destroys the magnum before the clean-up below, where a raw pointer would dangle. The
    // Ref follows the object's life instead.
    Ref<Object> o = shot("Magnum", c.tag);
    auto* m = o->addComponent<SkillBulletOnGun>();
    m->prefab = boomTemplate;
    // Five units away, so that the two shots don't collide with each other and add contacts of
    // their own.
    Ref<Object> f = shot("Pushed", c.tag, {5, 0});
    auto* p = f->addComponent<Force>();
    p->prefab = boomTemplate;
    // Long enough that the countdown can't remove this shot during the case.
    p->timeToDestroy = 10;
    frame();
    Collider& other = striker(c.other);
    // Earlier rows leave their explosions in the scene, so only the difference counts.
    int before = booms();
    // The handlers are called directly, which makes the pair of tags the only thing that varies
    // and leaves the physics out of it.
    m->onContactBegin(other);
    p->onContactBegin(other);
    frame();
    // One explosion from each of the two shots, or none from either.
    EXPECT_EQ(booms() - before, c.bursts ? 2 : 0);
    EXPECT_EQ(gone("Magnum"), c.bursts);
    scene.destroy(o.get());
    scene.destroy(f.get());
    scene.destroy(&other.object());
    // Removal takes effect with a frame. Without this one, the next row's search for "Magnum"
    // could find the old shot.
    frame();
  }
  int yes = 0;
  for (const auto& line : log.lines()) yes += line.text == "yes";
  // One "yes" for each of the five rows marked as not bursting. If the pushed shot logged too,
  // there would be ten.
  EXPECT_EQ(yes, 5);  // the magnum logs its friendly touches, the pushed shot does not
}

TEST_F(SkillProjectiles, ALifetimeRunsFromTheFirstFrameAndACountdownFromItsField) {
  Object* magnum = shot("Magnum", "skillP");
  magnum->addComponent<SkillBulletOnGun>()->timeToDestroy = 0.5f;
  Object* bullet = shot("Round", "skillP");
  bullet->addComponent<Bullet>()->timeTodestroy = 0.5f;
  // The first frame has to run before the fields change: it is where the magnum fixes its end at
  // 0.5 s.
  frame();
  magnum->getComponent<SkillBulletOnGun>()->timeToDestroy = 3;  // the first request stands
  bullet->getComponent<Bullet>()->timeTodestroy = 3;            // a countdown reads the field
  runSeconds(0.55f);
  EXPECT_TRUE(gone("Magnum"));
  EXPECT_FALSE(gone("Round"));
  // Together the two runs last 3.05 s from the moment the field was set to 3, just enough for the
  // round's countdown to end.
  runSeconds(2.5f);
  EXPECT_TRUE(gone("Round"));
}

TEST_F(SkillProjectiles, ABulletBurstsOnEveryTriggerTouchUntilItsColliderGoesOff) {
  Object* b = shot("Round", "skillP");
  auto* bullet = b->addComponent<Bullet>();
  bullet->prefab = boomTemplate;
  bullet->force = 100;
  frame();
  Collider& own = striker("player");
  bullet->onTriggerBegin(own);  // friendly or not
  // A touch stops the thrust and makes the sprite fully transparent, but the object stays in the
  // scene.
  EXPECT_EQ(bullet->force, 0);
  EXPECT_EQ(b->getComponent<SpriteRenderer>()->color.a, 0);
  // A second touch three frames later still makes its own explosion; the first one does not block
  // it, unlike with HideClone below.
  frame(3);
  bullet->onTriggerBegin(striker("enemy"));
  EXPECT_EQ(booms(), 2);
  // The collider goes off only after a short delay, not at the touch itself, and the hidden bullet
  // outlives it.
  runSeconds(0.1f);
  EXPECT_FALSE(b->getComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(gone("Round"));
}

TEST_F(SkillProjectiles, APelletTouchingItsOwnShooterSaysYesAndStillBursts) {
  Object* spread = scene.create("Spread");
  spread->tag = "skillE";
  Object* p = shot("Pellet", "Untagged", {0.5f, 0.5f});
  // This has to come before the component is added. The pellet reads its parent's tag and position
  // when it is created, and being inactive delays that until the fields below are filled in.
  p->setActive(false);  // pellets wait hidden until their spread shows them
  auto* pellet = p->addComponent<BulletSG>();
  pellet->parent = spread;
  pellet->prefab = boomTemplate;
  pellet->force = 10;
  p->setActive(true);  // created now: it takes the spread's side and flies away from it
  EXPECT_EQ(p->tag, "skillE");
  EXPECT_EQ(p->layer, 10);
  // The pellet sits at (0.5, 0.5) from the spread's origin, and that offset scaled to length 1
  // gives 0.5 / 0.7071 = 0.7071 on each axis.
  EXPECT_NEAR(pellet->direction.x, 0.7071f, 1e-3);
  // For a "skillE" pellet an enemy is its own side. The contact is logged as friendly, yet the
  // burst goes ahead and the collider is switched off at once.
  pellet->onContactBegin(striker("enemy"));
  EXPECT_TRUE(log.contains("yes"));
  EXPECT_EQ(booms(), 1);
  EXPECT_FALSE(p->getComponent<BoxCollider>()->enabled());
}

TEST_F(SkillProjectiles, ADaggerBrushingItsThrowerTurnsHarmless) {
  Object* d = shot("Dagger", "skillP");
  auto* dagger = d->addComponent<Dagger>();
  Object* k = shot("Kopis", "skillP");
  auto* kopis = k->addComponent<KopisBullet>();
  frame();
  // Both knives meet the same friendly fighter, but only the dagger gives up its tag. The kopis
  // keeps its side and goes on until it meets something else, here the ground.
  dagger->onTriggerBegin(striker("player"));
  kopis->onTriggerBegin(striker("player"));
  EXPECT_EQ(d->tag, "Untagged");
  EXPECT_EQ(d->layer, 8);  // on its side's layer first, then no side at all
  EXPECT_EQ(k->tag, "skillP");
  EXPECT_EQ(k->layer, 8);
  kopis->onTriggerBegin(striker("ground"));
  frame();
  EXPECT_TRUE(gone("Kopis"));
}

// ---- the launchers -------------------------------------------------------------------------

// Frame times and delays exact in binary, so that the rhythm shows without rounding: three
// shots 3 frames apart, the lifetime of 0.5 s begun at the third, two more shots before it ends.
TEST_F(SkillProjectiles, ASandalLauncherFiresToItsRhythmAndGoesHalfASecondAfterItsThirdShot) {
  // The first pass allows exact comparisons. The second uses the fixture's own frame time with a
  // delay of 0.2 s, and there only the number of shots and their tag are checked.
  for (float dt : {1 / 16.f, kFrame}) {
    SCOPED_TRACE(dt);
    Object* l = scene.create("Launcher");
    l->tag = "skillE";
    auto* sandal = l->addComponent<SandalMul>();
    sandal->numberFire = 3;
    // 0.1875 is exactly three frames of 1/16 s.
    sandal->timeDelay = dt == kFrame ? 0.2f : 0.1875f;
    sandal->prefab = boomTemplate;
    std::vector<double> shots;
    double t0 = scene.time().time();
    size_t seen = scene.findObjectsOfType<Spawned>().size();
    // The limit of 3 s ends the loop even if the launcher never goes, so a failure shows in the
    // checks below instead of as a hang.
    while (!gone("Launcher") && scene.time().time() - t0 < 3) {
      scene.frame(dt);
      size_t now = scene.findObjectsOfType<Spawned>().size();
      if (now > seen) shots.push_back(scene.time().time() - t0);
      seen = now;
    }
    // Must be fatal, because the loop below reads five entries.
    ASSERT_EQ(shots.size(), 5u);
    if (dt != kFrame) {
      const double expected[] = {0.1875, 0.375, 0.5625, 0.75, 0.9375};
      for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(shots[i], expected[i]) << i;
      // The third shot falls at 0.5625 s, so the launcher goes at 1.0625 s. Shots at 0.75 and
      // 0.9375 still fit in, while a sixth at 1.125 would come too late.
      EXPECT_DOUBLE_EQ(scene.time().time() - t0, 0.5625 + 0.5);
    }
    // The template has no side of its own, so the tag on each copy must come from the launcher.
    // Destroying the copies keeps them out of the next pass's tag check.
    for (Spawned* s : scene.findObjectsOfType<Spawned>()) {
      EXPECT_EQ(s->object().tag, "skillE");
      scene.destroy(&s->object());
    }
    scene.frame(dt);
  }
}

TEST_F(SkillProjectiles, ACrossbowShowsEachBoltWhenItsTimeComesWithTheVolleysTag) {
  auto tree = std::make_unique<Object>("Volley");
  auto* volley = tree->addComponent<CrossBowArrow>();
  Object* bolts[3];
  const float times[] = {0, 0.25f, 0.5f};
  for (int i = 0; i < 3; ++i) {
    bolts[i] = tree->addChild(std::make_unique<Object>("Bolt" + std::to_string(i)));
    // The bolts wait hidden as children of the volley, and being shown at their time is what fires
    // them.
    bolts[i]->setActive(false);
  }
  volley->arrow1 = bolts[0];
  volley->arrow2 = bolts[1];
  volley->arrow3 = bolts[2];
  volley->timeToFire1 = times[0];
  volley->timeToFire2 = times[1];
  volley->timeToFire3 = times[2];
  Object* tmpl = scene.addTemplate("Volley", std::move(tree));
  // Only the root is tagged. The bolts of the copy are expected to get the tag from the volley.
  tmpl->tag = "skillP";
  Object* v = scene.instantiate(*tmpl, {0, 0}, 0);
  v->setActive(true);
  // The local bolts array points into the template, while the volley that runs is a copy. Its
  // bolts have to be looked up among the copy's own children.
  auto bolt = [&](int i) { return v->children()[i].get(); };
  frame();
  EXPECT_TRUE(bolt(0)->activeSelf());
  EXPECT_FALSE(bolt(1)->activeSelf());
  // Running time goes to about 0.2, 0.3, 0.55 and 2.05 s, which puts a check before and after the
  // second bolt's 0.25 s and one after each of the third bolt's 0.5 s and the 2 s lifetime.
  runSeconds(0.2f);
  EXPECT_FALSE(bolt(1)->activeSelf());
  runSeconds(0.1f);
  EXPECT_TRUE(bolt(1)->activeSelf());
  EXPECT_FALSE(bolt(2)->activeSelf());
  runSeconds(0.25f);
  EXPECT_TRUE(bolt(2)->activeSelf());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(bolt(i)->tag, "skillP");
  runSeconds(1.5f);  // lifetime 2 s
  EXPECT_TRUE(gone("Volley"));
}

TEST_F(SkillProjectiles, APaperPlaneTurnsOneWayOrTheOtherFromHalfASecondUntilItsStopTime) {
  float turned[2] = {0, 0};
  for (int choice = 0; choice < 2; ++choice) {
    Object* o = shot("Plane", "skillP");
    auto* plane = o->addComponent<PaperPlane>();
    plane->rigi = o->getComponent<RigidBody>();
    plane->NewspeedRotation = 1;
    plane->NewTimeToStopRotate = 1;  // drawn from [1, 1]: 1 s of turning
    plane->timeToDestroy = 10;
    frame();
    // Set after the first frame, so that nothing the plane does at its start can overwrite the
    // test's choice.
    plane->choice = choice;
    // Still short of the half second at which turning begins, so the heading has to be unchanged.
    runSeconds(0.45f);
    EXPECT_NEAR(o->rotation(), 0, 1e-4);
    // About 1.65 s in all, past the end of turning at 1.5 s (0.5 s of waiting and 1 s of turning).
    // The plane marks the stop by setting its turning speed to zero.
    runSeconds(1.2f);
    EXPECT_EQ(plane->NewspeedRotation, 0);
    float at = o->rotation();
    runSeconds(0.3f);
    EXPECT_NEAR(o->rotation(), at, 1e-4);  // stopped turning
    turned[choice] = at;
    // It flies along its own right axis at newForce x 50 x frame time.
    Vec2 v = plane->rigi->velocity();
    // The test never sets newForce; the 10 here is its default.
    EXPECT_NEAR(v.length(), 10 * 50 * kFrame, 1e-3);
    scene.destroy(o);
    frame();
  }
  // About 50 degrees in one second, counter-clockwise for 0 and clockwise for 1.
  EXPECT_NEAR(turned[0], 50, 2);
  EXPECT_NEAR(turned[1], -50, 2);
}

TEST_F(SkillProjectiles, DoublingTheFrameTimeDoublesTheSpeed) {
  Object* o = shot("Magnum", "skillP");
  auto* m = o->addComponent<SkillBulletOnGun>();
  m->force = 200;
  scene.frame(1 / 60.f);
  float slow = o->getComponent<RigidBody>()->velocity().length();
  scene.frame(1 / 30.f);
  float fast = o->getComponent<RigidBody>()->velocity().length();
  // At 1/60 s the speed is 200 x 5 / 60, about 16.7, and at 1/30 s about 33.3. The velocity is set
  // afresh in each frame: if it were added up, the second reading would be three times the first.
  EXPECT_NEAR(slow, 200 * 5 / 60.f, 1e-3);
  EXPECT_NEAR(fast, 2 * slow, 1e-3);
}

// ---- exploding shots, followers, spinners ---------------------------------------------------

TEST_F(SkillProjectiles, AnExplodingShotBurstsOnItsTimerOrOnAHitButOnce) {
  Object* o = shot("Fireball", "skillP");
  auto* fire = o->addComponent<HideClone>();
  fire->rigi = o->getComponent<RigidBody>();
  fire->prefab = boomTemplate;
  fire->forceRotateMin = fire->forceRotateMax = 3;  // an empty range gives its value
  fire->exploreNow = true;
  fire->activelExploreNow = 0.5f;
  frame();
  EXPECT_EQ(fire->forceRotate, 3);
  EXPECT_EQ(o->layer, 8);
  EXPECT_NEAR(o->rotation(), -3 * 10 * kFrame, 1e-3);  // spins clockwise
  // The timer of 0.5 s lies between this check at about 0.4 s and the next at about 0.55 s.
  runSeconds(0.4f);
  EXPECT_EQ(booms(), 0);
  runSeconds(0.15f);
  EXPECT_EQ(booms(), 1);
  EXPECT_FALSE(o->getComponent<BoxCollider>()->enabled());
  // A kinematic body no longer reacts to forces or collisions, so the burst shot isn't pushed
  // about before it is removed.
  EXPECT_EQ(fire->rigi->bodyType, RigidBody::BodyType::Kinematic);
  fire->onContactBegin(striker("enemy"));  // already burst: no second blast
  EXPECT_EQ(booms(), 1);
  runSeconds(0.5f);
  EXPECT_TRUE(gone("Fireball"));

  // Without an explosion it never bursts nor goes; a friendly touch does nothing either way.
  Object* dud = shot("Dud", "skillE");
  auto* d = dud->addComponent<HideClone>();
  d->exploreNow = true;
  d->onContactBegin(striker("weaponEnemy"));
  runSeconds(4);
  EXPECT_FALSE(gone("Dud"));
}

TEST_F(SkillProjectiles, APushedShotBurstsOnceAndStopsWhenItHasACloneToHide) {
  Object* o = shot("Wave", "skillP");
  Object* glow = scene.create("Glow", o);
  auto* push = o->addComponent<Force>();
  push->rigi = o->getComponent<RigidBody>();
  push->prefab = boomTemplate;
  push->CLone = glow;
  push->force = 1;
  push->timeToDestroy = 1;
  frame(10);
  EXPECT_GT(push->rigi->velocity().x, 0);  // pushed along its right axis
  // A friendly touch must not use up the single burst; the enemy touch that follows still sets it
  // off.
  push->onContactBegin(striker("weapon"));
  EXPECT_EQ(booms(), 0);
  push->onContactBegin(striker("enemy"));
  push->onContactBegin(striker("ground"));
  EXPECT_EQ(booms(), 1);
  EXPECT_FALSE(glow->activeSelf());
  EXPECT_EQ(push->force, 0);
  // The burst stops the shot without removing it. The countdown of 1 s does that, and the ten
  // frames above have already used part of it.
  runSeconds(1);
  EXPECT_TRUE(gone("Wave"));  // its countdown
}

TEST_F(SkillProjectiles, FollowersSpinnersAndTimedTurns) {
  Object* target = shot("Carrier", "skillP", {2, 1});
  Object* star = scene.create("Star");
  auto* follower = star->addComponent<ShurikenRotation>();
  follower->follow = target;
  follower->speed = 1;
  frame();
  EXPECT_NEAR(star->position().x, 2, 1e-4);
  EXPECT_NEAR(star->rotation(), -100 * kFrame, 1e-3);
  // A follower whose target is gone removes itself within two frames.
  scene.destroy(target);
  frame(2);
  EXPECT_TRUE(gone("Star"));

  Object* axe = scene.create("Axe");
  auto* turn = axe->addComponent<BattleAxeRotation>();
  // In this component duration acts as a turning speed, not a time: 6 gives 6 x 10 = 60 degrees
  // per second, and timeToStop ends the turning.
  turn->duration = 6;
  turn->timeToStop = 0.5f;
  runSeconds(1);
  // 60 degrees per second for 0.5 s make 30 degrees. The tolerance is two frames' worth of
  // turning, as the stop falls on a frame boundary.
  EXPECT_NEAR(axe->rotation(), 6 * 10 * 0.5f, 6 * 10 * 2 * kFrame);  // turned for 0.5 s only

  Object* spinner = shot("Spinner", "skillP");
  auto* sticky = spinner->addComponent<MarnumRotation>();
  sticky->rigi = spinner->getComponent<RigidBody>();
  frame();
  EXPECT_EQ(sticky->rigi->bodyType, RigidBody::BodyType::Kinematic);
  Collider& blade = striker("weapon");
  // Leaving an enemy changes nothing; leaving a weapon makes the spinner that weapon's child, so
  // from then on it is carried along.
  sticky->onTriggerEnd(striker("enemy"));
  EXPECT_EQ(spinner->parent(), nullptr);
  sticky->onTriggerEnd(blade);
  EXPECT_EQ(spinner->parent(), &blade.object());
}

// A shot that breaks on contact leaves its pieces (SkillShatter) on the touches that break it,
// once, even when it touches two things before it goes.
TEST_F(SkillProjectiles, AHeldWeaponShotGoesOnAnyTouchButAnotherEnemyWeaponAndBreaksOnce) {
  Object* a = shot("ShotA", "weaponEnemy");
  a->addComponent<DestroyBullet>();
  auto* piecesA = a->addComponent<SkillShatter>();
  piecesA->prefab = boomTemplate;
  Object* b = shot("ShotB", "weapon", {5, 0});
  b->addComponent<DestroyBullet>();
  b->addComponent<SkillShatter>()->prefab = boomTemplate;
  frame(2);  // the push of the first frame moves it on the next step
  EXPECT_EQ(a->layer, 10);
  EXPECT_EQ(b->layer, 8);
  EXPECT_LT(b->getComponent<RigidBody>()->velocity().x, 0);  // pushed to its left
  // Both components get the same contact, DestroyBullet first. SkillShatter therefore has to leave
  // its pieces even though the shot has already been told to go.
  auto touch = [](Object* o, Collider& other) {
    o->getComponent<DestroyBullet>()->onContactBegin(other);
    o->getComponent<SkillShatter>()->onContactBegin(other);
  };
  touch(a, striker("weaponEnemy"));
  frame();
  EXPECT_FALSE(gone("ShotA"));
  EXPECT_EQ(booms(), 0);
  // No frame runs between these two touches, so the shot is still there for the second one, and
  // SkillShatter itself has to refuse to break again.
  touch(a, striker("player"));
  touch(a, striker("ground"));
  // The exception for the own side holds only for enemy weapons: a "weapon" shot breaks on another
  // "weapon". With one set of pieces from each shot the total is 2.
  touch(b, striker("weapon"));
  frame();
  EXPECT_TRUE(gone("ShotA"));
  EXPECT_TRUE(gone("ShotB"));
  EXPECT_EQ(booms(), 2);
}

TEST_F(SkillProjectiles, ABolaBurstsWhenItsLifetimeEndsAndPassesItsOwnSidesSkills) {
  Object* o = shot("Bola", "skillE");
  auto* bola = o->addComponent<DolaBulet>();
  bola->prefabFX = boomTemplate;
  frame();
  EXPECT_EQ(o->layer, 10);
  bola->onContactBegin(striker("skillE"));
  EXPECT_EQ(booms(), 0);
  EXPECT_TRUE(log.contains("yes"));
  // The bola's lifetime is left at its default, which ends within this run. Reaching the end sets
  // off the explosion just as a hit would.
  runSeconds(1.05f);
  EXPECT_TRUE(gone("Bola"));
  EXPECT_EQ(booms(), 1);
}

TEST_F(SkillProjectiles, ABurstShowsEachBulletAtItsTimeAndDrivesItFromThen) {
  auto tree = std::make_unique<Object>("Burst");
  auto* burst = tree->addComponent<ShootBulletMul>();
  burst->force = 90;
  for (int i = 0; i < 2; ++i) {
    Object* b = tree->addChild(std::make_unique<Object>("B" + std::to_string(i)));
    b->addComponent<RigidBody>()->gravityScale = 0;
    b->setActive(false);
    bullets rec;
    rec.bullet = b;
    // The first bullet is due at 0 s and the second at 0.3 s.
    rec.timeToFire = 0.3f * i;
    burst->B.push_back(rec);
  }
  Object* tmpl = scene.addTemplate("Burst", std::move(tree));
  tmpl->tag = "skillE";
  Object* copy = scene.instantiate(*tmpl, {0, 0}, 0);
  copy->setActive(true);
  frame();
  // The records were filled with the template's bullets. The copy must work on its own children,
  // so those are the ones checked.
  Object* first = copy->children()[0].get();
  Object* second = copy->children()[1].get();
  EXPECT_TRUE(first->activeSelf());
  EXPECT_FALSE(second->activeSelf());
  // The tag is handed out at the start, even to bullets that are still hidden, so each has its
  // side from the moment it appears.
  EXPECT_EQ(second->tag, "skillE");
  frame();
  // Velocity is force x frame time x 10 along the right axis, and it is read a frame after the
  // bullet was shown.
  EXPECT_NEAR(first->getComponent<RigidBody>()->velocity().x, 90 * kFrame * 10, 1e-3);
  runSeconds(0.3f);
  EXPECT_TRUE(second->activeSelf());
}

}  // namespace
