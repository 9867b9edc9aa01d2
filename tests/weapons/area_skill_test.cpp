// Area effects and beams: scythe whirl, trumpet blast, lightning, meteor, beam flash, laser.
#include <cmath>

#include "engine/gfx/LineRenderer.h"
#include "weapon_fixture.h"
#include "weapons/DarkinScytheEffect.h"
#include "weapons/ElkhartTrumpetSounds.h"
#include "weapons/LaserEffect.h"
#include "weapons/Laze.h"
#include "weapons/Lightning.h"
#include "weapons/MeteoEffect.h"

namespace hb::test {

// Builders for beams and lasers on top of the weapon fixture. The beams share one layer mask, and
// the objects they spawn carry LaunchedSkill so that a test can count and find them.
class AreaSkillTest : public WeaponFixture {
 protected:
  void SetUp() override {
    WeaponFixture::SetUp();
    Audio::instance = audio;
  }

  /// Both sides' skill damage is 10 and nobody's weapon overwrites it.
  void skillDamage() {
    // A side that has no fighter is skipped, so a test may create just one. Call this after the
    // fighters exist, or there is nothing to set.
    if (pm) pm->trueDamageSkill = 10;
    if (em) em->trueDamageSkill = 10;
  }

  /// Beams see both sides' body parts and the arena.
  static LayerMask beamMask() { return LayerMask::of({11, 13, 16}); }

  // The tag decides whose skill the impact counts as: skillP for the player's side, skillE for the
  // enemy's. It is also part of the template's name, which keeps the two sides' templates apart.
  Object* impactTemplate(const char* tag) {
    auto tree = std::make_unique<Object>("Impact");
    tree->tag = tag;
    tree->addComponent<LaunchedSkill>();
    return scene.addTemplate(std::string("Impact_") + tag, std::move(tree));
  }

  /// A beam flash at the origin along +x.
  Laze* beamFlash() {
    Object* o = scene.create("Beam");
    o->addComponent<LineRenderer>();
    auto* laze = o->addComponent<Laze>();
    // The beam object is its own muzzle, so its unrotated pose at the origin gives both the start
    // and the direction of the ray.
    laze->FirePoint = o;
    laze->layer = beamMask();
    return laze;
  }

  /// A continuous laser at `at` along +x with its end glow and damaging point.
  LaserEffect* laser(const char* tag, Vec2 at = {0, 0}) {
    Object* o = scene.create("Laser");
    o->tag = tag;
    o->setPosition(at);
    o->addComponent<LineRenderer>();
    auto* fx = o->addComponent<LaserEffect>();
    fx->layer = beamMask();
    fx->nameSource = "laser";
    fx->EndLaser = scene.create("EndLaser", o);
    // The damaging point gets no tag here; the effect has to pass on the laser's tag. Being a
    // weightless trigger, it overlaps a fighter without pushing him or falling away from the
    // beam's end.
    Object* point = scene.create("PointDame", o);
    auto* rb = point->addComponent<RigidBody>();
    rb->gravityScale = 0;
    auto* c = point->addComponent<CircleCollider>();
    c->radius = 0.2f;
    c->isTrigger = true;
    fx->PointDame = point;
    return fx;
  }
};

// ---- beam flash ----------------------------------------------------------------------------

TEST_F(AreaSkillTest, ABeamFlashGivesTheEnemyPartItMeetsOneSkillHitAndIsDrawnForOneFrame) {
  // The player stands behind the muzzle, so the enemy's hand is the first body part in the beam's
  // way.
  player({-5, 0});
  Fighter e = enemy({3.5f, 0});  // its hand at x = 3
  skillDamage();
  Laze* laze = beamFlash();
  runSeconds(1.1f);  // an arriving enemy is out of reach for its first second
  float hp = em->HP;
  laze->activeLaze(impactTemplate("skillP"));
  LineRenderer* line = laze->object().getComponent<LineRenderer>();
  EXPECT_TRUE(line->enabled());
  EXPECT_EQ(line->GetPosition(1), (Vec2{50, 0}));
  EXPECT_FLOAT_EQ(em->HP, hp - 10);
  ASSERT_EQ(launched(), 1);
  // The impact is placed at the position of the part that was met, not at the point where the ray
  // touched its surface.
  EXPECT_EQ(scene.findObjectOfType<LaunchedSkill>()->object().position(), e.hand->position());
  frame();
  EXPECT_FALSE(line->enabled());
  runSeconds(0.5f);
  EXPECT_FLOAT_EQ(em->HP, hp - 10);  // one flash, one hit

  // A flash that meets nothing is drawn ten times as long.
  scene.destroyImmediate(e.root);
  laze->activeLaze(impactTemplate("skillP"));
  EXPECT_EQ(line->GetPosition(1), (Vec2{500, 0}));
}

TEST_F(AreaSkillTest, ABeamFlashNeverWoundsItsOwnSidesPartsDirectly) {
  struct Case {
    const char* impactTag;
    bool enemyInFront;
  };
  // In each case the beam's own side stands in front at x = 3.5 and the other side waits behind
  // the muzzle at x = -5. The ray therefore meets a friendly part, and neither fighter may lose
  // health.
  for (Case c : {Case{"skillP", false}, Case{"skillE", true}}) {
    SCOPED_TRACE(c.impactTag);
    Fighter p = player(c.enemyInFront ? Vec2{-5, 0} : Vec2{3.5f, 0});
    Fighter e = enemy(c.enemyInFront ? Vec2{3.5f, 0} : Vec2{-5, 0});
    skillDamage();
    Laze* laze = beamFlash();
    runSeconds(1.1f);
    float playerHp = pm->HP, enemyHp = em->HP;
    laze->activeLaze(impactTemplate(c.impactTag));
    // The impact gets time to touch the fighter it landed on, so the health checks cover its
    // contacts as well as the flash itself.
    runSeconds(0.2f);
    EXPECT_EQ(launched(), 1);  // the impact still lands on what the beam met
    EXPECT_FLOAT_EQ(pm->HP, playerHp);
    EXPECT_FLOAT_EQ(em->HP, enemyHp);
    // Fighters, beam and impacts all go before the next case; a leftover impact would make
    // launched() return 2, and a leftover fighter could block the beam.
    for (Object* o : {p.root, e.root, &laze->object()}) scene.destroyImmediate(o);
    for (auto* s : scene.findObjectsOfType<LaunchedSkill>()) scene.destroyImmediate(&s->object());
  }
}

// ---- continuous laser ----------------------------------------------------------------------

TEST_F(AreaSkillTest, ALaserHurtsTheOtherSideWhereItEndsAndPointsFarAwayWhenNothingIsThere) {
  player({-5, 0});
  Fighter e = enemy({3.5f, 0});
  skillDamage();
  runSeconds(1.1f);
  LaserEffect* fx = laser("skillP");
  frame(3);
  auto* line = fx->object().getComponent<LineRenderer>();
  EXPECT_EQ(fx->PointDame->tag, "skillP");
  EXPECT_TRUE(fx->PointDame->activeSelf());
  EXPECT_TRUE(fx->EndLaser->activeSelf());
  // The hand's centre is at x = 3 and the beam ends 0.05 short of it, at 2.95. The damaging point
  // must sit at that same end.
  EXPECT_NEAR(line->GetPosition(1).x, 2.95f, 1e-3);
  EXPECT_NEAR(fx->PointDame->position().x, 2.95f, 1e-3);
  EXPECT_LT(em->HP, 100);

  // With its only obstacle gone the laser must switch off both the glow and the damaging point, or
  // they would stay active where the enemy was.
  scene.destroyImmediate(e.root);
  frame();
  EXPECT_FALSE(fx->PointDame->activeSelf());
  EXPECT_FALSE(fx->EndLaser->activeSelf());
  EXPECT_EQ(line->GetPosition(1), (Vec2{0, 2000}));  // up x 2000 from the world origin
}

TEST_F(AreaSkillTest, ALaserOnItsOwnSidesBodyHurtsNobodyAndHumsEveryThreeTenths) {
  Fighter p = player({3.5f, 0});
  skillDamage();
  LaserEffect* fx = laser("skillP");
  runSeconds(1);
  EXPECT_TRUE(fx->PointDame->activeSelf());
  EXPECT_NEAR(fx->PointDame->position().x, p.hand->position().x - 0.05f, 1e-3);
  EXPECT_FLOAT_EQ(pm->HP, 100);
  // Sounds at 0.3, 0.6 and 0.9 s make three in one second. A further one at the moment the laser
  // appears would make four.
  EXPECT_EQ(std::count(audio->played.begin(), audio->played.end(), "laser"), 3);
}

TEST_F(AreaSkillTest, ALaserWithoutAnAudioManagerSaysSoAndStaysSilent) {
  // Only the global pointer is cleared, after SetUp has set it. The recorder itself stays alive,
  // so its list can still show that nothing was played.
  Audio::instance = nullptr;
  laser("skillE");
  runSeconds(0.5f);
  EXPECT_TRUE(log.contains("No Found any Source"));
  EXPECT_TRUE(audio->played.empty());
}

// ---- scythe whirl --------------------------------------------------------------------------

TEST_F(AreaSkillTest, AScytheDoublesInAboutAThirdOfASecondThenWhirlsFasterAndFaster) {
  Object* o = scene.create("Scythe");
  o->tag = "skillE";
  Object* blade = scene.create("Blade", o);
  auto* fx = o->addComponent<DarkinScytheEffect>();
  fx->weaponClone = blade;
  fx->nameSound = "whirl";
  fx->timeLife = 2;
  runSeconds(0.3f);
  // The blade was created without a tag, so this one was handed down by the effect from its own
  // object.
  EXPECT_EQ(blade->tag, "skillE");
  // The scale starts at 1 and has to reach 2 between 0.3 and 0.4 s. There is no rotation until it
  // has doubled, so growth and whirl are separate phases.
  EXPECT_LT(o->localScale().x, 2);
  EXPECT_FLOAT_EQ(o->localRotation(), 0);
  runSeconds(0.1f);
  EXPECT_GE(o->localScale().x, 2);
  EXPECT_LT(o->localScale().x, 2.1f);
  float turned = fx->AxisZ;
  EXPECT_GT(turned, 0);
  runSeconds(1);
  EXPECT_NEAR(fx->AxisZ - turned, 2, 0.05f);  // the turn per frame grows by 2 degrees a second
  EXPECT_EQ(audio->played, std::vector<std::string>{"whirl"});  // once
  // This brings the total to 2.1 s, just past the timeLife of 2.
  runSeconds(0.7f);
  EXPECT_EQ(scene.findObjectsOfType<DarkinScytheEffect>().size(), 0u);
}

// ---- trumpet blast -------------------------------------------------------------------------

TEST_F(AreaSkillTest, ATrumpetBlastSwellsFadesOverItsLastThirdAndGoes) {
  Object* o = scene.create("Blast");
  o->tag = "skillP";
  o->addComponent<RigidBody>()->gravityScale = 0;
  o->addComponent<CircleCollider>()->radius = 0.5f;
  auto* own = o->addComponent<SpriteRenderer>();
  auto* ring = scene.create("Ring", o)->addComponent<SpriteRenderer>();
  auto* fx = o->addComponent<ElkhartTrumpetSounds>();
  fx->clone1 = ring;
  Ref<Object> ref(o);
  runSeconds(1);
  EXPECT_NEAR(o->localScale().x, 3, 0.05f);  // +2 a second
  // With a frame of 1/60 s this is 200 / 60 * 10, about 33.3 units a second.
  EXPECT_NEAR(o->getComponent<RigidBody>()->velocity().x, 200 * kFrame * 10, 1e-3);
  runSeconds(1.3f);  // 2.3 s: not yet fading
  EXPECT_FLOAT_EQ(own->color.a, 1);
  // The total is now 2.58 s. The fade starts at about 2.33 s and alpha drops by 2 a second, so a
  // quarter of a second into it alpha is near 0.5, and the child ring has to match.
  runSeconds(0.28f);  // ~0.25 s into the fade
  EXPECT_NEAR(own->color.a, 0.5f, 0.05f);
  EXPECT_FLOAT_EQ(ring->color.a, own->color.a);
  runSeconds(0.3f);  // faded out at ~2.83 s
  EXPECT_FLOAT_EQ(own->color.a, 0);
  // At 2.88 s the blast is invisible but still exists; it is gone by the last check at about 3.58
  // s. Fading out and being destroyed are two separate events.
  EXPECT_TRUE(ref);
  runSeconds(0.7f);
  EXPECT_FALSE(ref);
}

TEST_F(AreaSkillTest, ATrumpetBlastJoinsItsSidesLayerAndStopsTouchingAfterItsBudget) {
  Object* o = scene.create("Blast");
  o->tag = "skillE";
  auto* coll = o->addComponent<CircleCollider>();
  auto* fx = o->addComponent<ElkhartTrumpetSounds>();
  frame();
  // Neither another enemy skill nor the opposing player changes the layer. Only the touch of its
  // own side's weapon moves this skillE blast to layer 10.
  fx->onContactBegin(striker("skillE"));
  fx->onContactBegin(striker("player"));
  EXPECT_EQ(o->layer, 0);
  fx->onContactBegin(striker("weaponEnemy"));
  EXPECT_EQ(o->layer, 10);
  int contacts = 0;
  // No frame runs inside the loop, so each contact call itself uses up one frame's worth of the
  // touching budget. The limit of 100 ends the loop if the collider never switches off.
  while (coll->enabled() && contacts < 100) {
    fx->onTriggerBegin(striker("player"));
    ++contacts;
  }
  EXPECT_NEAR(contacts, 12, 1);  // 0.2 s of 1/60 s frames
}

// ---- lightning -----------------------------------------------------------------------------

TEST_F(AreaSkillTest, ALightningBoltStandsUprightAndLastsItsTime) {
  Object* o = scene.create("Bolt");
  o->tag = "skillP";
  // A tilted and flipped start makes the reset to zero visible after the first frame.
  o->setLocalEuler({0, 180, 35});
  auto* fx = o->addComponent<Lightning>();
  fx->timeToDestoy = 0.5f;
  Ref<Object> ref(o);
  frame();
  EXPECT_EQ(o->localEuler(), (Vec3{0, 0, 0}));
  // For a skillP bolt the enemy's touch leaves the layer at 0, while the touch of its own side's
  // player moves it to layer 8.
  fx->onContactBegin(striker("enemy"));
  EXPECT_EQ(o->layer, 0);
  fx->onContactBegin(striker("player"));
  EXPECT_EQ(o->layer, 8);
  // With the one frame above, about 0.42 s have passed here and 0.52 s after the next step, on
  // either side of the 0.5 s lifetime.
  runSeconds(0.4f);
  EXPECT_TRUE(ref);
  runSeconds(0.1f);
  EXPECT_FALSE(ref);
}

// ---- meteor --------------------------------------------------------------------------------

TEST_F(AreaSkillTest, AMeteorFallsFromHighAboveTheOriginOntoAShiftedSpotAndExplodesThere) {
  ground(0);
  Object* sky = scene.create("Sky");  // a ceiling between the meteor's start and the fight
  sky->tag = "sky";
  sky->layer = 16;
  sky->setPosition({0, 20});
  sky->addComponent<BoxCollider>()->size = {40, 1};
  auto blast = std::make_unique<Object>("Blast");
  blast->addComponent<LaunchedSkill>();
  Object* blastTemplate = scene.addTemplate("Blast", std::move(blast));

  auto tree = std::make_unique<Object>("MeteorSkill");
  Object* start = tree->addChild(std::make_unique<Object>("StartPoint"));
  Object* end = tree->addChild(std::make_unique<Object>("EndPoint"));
  end->setLocalPosition({6, -0.5f, 0});
  Object* rock = tree->addChild(std::make_unique<Object>("Rock"));
  rock->addComponent<RigidBody>()->gravityScale = 0;
  rock->addComponent<CircleCollider>()->radius = 0.4f;
  auto* m = rock->addComponent<MeteoEffect>();
  m->StartPoint = start;
  m->EndPoint = end;
  // These raw pointers stay valid when the tree is moved into the scene below, because the
  // unique_ptr hands over the same objects. The variable tree is empty from then on, so later
  // changes go through meteorTemplate.
  m->parent = tree.get();
  m->prefab = blastTemplate;
  m->force = 5;
  m->timeToDestoy = 10;
  m->minRandomX = 1;
  m->maxRandomX = 2;
  Object* meteorTemplate = scene.addTemplate("MeteorSkill", std::move(tree));
  meteorTemplate->tag = "skillP";  // as the firing weapon does

  // The shot is fired from an off-centre, rotated pose on purpose. The rock must still start at
  // (0, 40) with no rotation, whatever the pose of the weapon.
  Object* fired = scene.instantiate(*meteorTemplate, Vec2{-8, 1}, 30);
  fired->setActive(true);
  Object* r = fired->find("Rock");
  EXPECT_NEAR(r->position().x, 0, 1e-4);
  EXPECT_NEAR(r->position().y, 40, 1e-4);
  EXPECT_EQ(r->rotation(), 0);
  EXPECT_EQ(r->tag, "skillP");
  float endX = fired->find("EndPoint")->position().x;
  // This is where EndPoint would be without the random shift: -8 + 6 cos 30 + 0.5 sin 30, about
  // -2.55. A shift from 1 up to 2 puts the real one between about -1.55 and -0.55.
  float firedEndX = fired->transformPoint({6, -0.5f}).x;
  EXPECT_GE(endX - firedEndX, 1);
  EXPECT_LT(endX - firedEndX, 2);
  frame();
  EXPECT_EQ(r->layer, 14);
  Ref<Object> ref(r);
  float t = 0;
  // The limit of 9 s is below the 10 s lifetime, so a rock that vanishes inside the loop was ended
  // by a hit and not by its countdown.
  while (ref && t < 9) {
    runSeconds(0.1f);
    t += 0.1f;
  }
  EXPECT_FALSE(ref);
  EXPECT_LT(t, 9);  // through the sky, onto the ground, before its time
  ASSERT_EQ(launched(), 1);
  // A rock of radius 0.4 that touches ground at height 0 has its centre at 0.4. The tolerance
  // allows for some overlap at contact, yet rules out an explosion at the sky, 20 units up.
  EXPECT_NEAR(scene.findObjectOfType<LaunchedSkill>()->object().position().y, 0.4f, 0.5f);
}

TEST_F(AreaSkillTest, AMeteorThatMeetsOnlySkillsAndTheSkyEndsWithItsCountdown) {
  Object* o = scene.create("Rock");
  o->tag = "skillE";
  auto* m = o->addComponent<MeteoEffect>();
  m->timeToDestoy = 1;
  Ref<Object> ref(o);
  frame();
  // None of these touches may end the rock: it is still there after about 0.92 s and goes after
  // about 1.02 s, when the 1 s countdown has run out.
  for (const char* t : {"sky", "skillP", "skillE"}) m->onContactBegin(striker(t));
  runSeconds(0.9f);
  EXPECT_TRUE(ref);
  runSeconds(0.1f);
  EXPECT_FALSE(ref);
}

}  // namespace hb::test
