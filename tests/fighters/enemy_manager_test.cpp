/*
 * A computer enemy or second player is assembled under a match controller and run frame by frame,
 * so the manager, its body parts, the held weapon and the damage system are tested together.
 * Numbers pass through the shared damage system: a frame copies the player's values into the
 * manager, and later hits multiply those copies by the part's factor. Tests therefore set the
 * system first, run a frame, and then strike. The sections cover damage, traps, knock-back, the
 * blast, arrival, the relay, and death with its single report to the match.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Animator.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "fighters/AI.h"
#include "fighters/AnimationControllerEnemy.h"
#include "fighters/EnemyManager.h"
#include "matches/Local.h"
#include "matches/LocalForPVP.h"
#include "matches/SystemDamage.h"
#include "weapons/CreateWeaponE.h"
#include "weapons/WeaponController.h"

namespace {

using namespace hb;

// A small enemy built in code under a match controller: a root with its trigger sensor, a
// chest, a head hinged to it, a bare-body fist, a held sword and an animator; beside it the
// damage system and things that strike (a player weapon, a skill, a fist, a trap).
class EnemyFixture : public ::testing::Test {
 protected:
  // Expected velocities use the same constant as the frames do, so the two must not be changed
  // apart.
  static constexpr float kFrame = 1 / 60.f;

  void SetUp() override {
    Log::setEcho(false);
    // A fixed seed makes whatever the scene draws at random the same on every run.
    scene.random().seed(11);
    auto world = std::make_unique<PhysicsWorld>();
    // Without gravity, the velocities checked below come only from pushes and the blast.
    world->gravity = {0, 0};
    // The arrival tests depend on which layers may touch, and those rules are read from the
    // project's own data file.
    world->loadLayerMatrix(std::string(HB_SOURCE_DIR) + "/data/physics.json");
    physics = scene.addSystem(std::move(world));
    physics->setAllowSleeping(false);  // fighters kept up by their balance never sleep
    sys = scene.create("SystemDamage")->addComponent<SystemDamage>();
  }

  // Creates the match and remembers it as the parent for later fighters, so call this or pvpMatch
  // before enemy(). Destroying match afterwards removes the enemy too, which the looping tests use
  // to start afresh.
  Local* levelMatch() {
    Object* o = scene.create("Level");
    auto* l = o->addComponent<Local>();
    l->system = sys;
    l->TimeToCheckEnemys = 1e9f;  // these tests place their own enemies
    match = o;
    return l;
  }
  LocalForPVP* pvpMatch() {
    Object* o = scene.create("PVP");
    match = o;
    return o->addComponent<LocalForPVP>();
  }

  Object* part(const char* name, Object* parent, Vec2 at, int layer = 11) {
    Object* o = scene.create(name, parent);
    o->tag = "enemy";
    o->layer = layer;
    o->setPosition(at);
    o->addComponent<RigidBody>()->gravityScale = 0;
    o->addComponent<BoxCollider>()->size = {0.4f, 0.4f};
    o->addComponent<SpriteRenderer>();
    return o;
  }

  // Each call redirects the fixture's pointers (ai, armer, chest, head and the rest) to the newest
  // enemy. A test with two enemies has to reach the first one through its returned manager.
  EnemyManager* enemy(Vec2 at = {0, 0}) {
    Object* root = scene.create("Enemy", match);
    root->tag = "enemy";
    root->layer = 11;
    root->setPosition(at);
    root->addComponent<RigidBody>()->gravityScale = 0;
    // The root's only collider is a trigger. Hits land on the body parts, while the root's sensor
    // serves for knock-back.
    auto* sensor = root->addComponent<CircleCollider>();
    sensor->isTrigger = true;
    sensor->radius = 0.7f;
    auto* em = root->addComponent<EnemyManager>();
    ai = root->addComponent<AI>();
    armer = root->addComponent<CreateWeaponE>();

    chest = part("Chest", root, at + Vec2{0, 1});
    chestPart = chest->addComponent<AnimationControllerEnemy>();
    chest->addComponent<Animator>()->parameters.push_back({"hurt", false});
    head = part("Head", root, at + Vec2{0, 1.6f});
    headPart = head->addComponent<AnimationControllerEnemy>();
    // This hinge is the one the death test watches being weakened and switched off.
    neck = head->addComponent<HingeJoint>();
    neck->connectedBody = chest->getComponent<RigidBody>();

    // The fist has no reaction of its own. Its bare-body tag sets it apart from the chest it hangs
    // on: at death it is switched off while the chest stays active.
    fist = scene.create("Fist", chest);
    fist->tag = "weaponBaseE";
    fist->layer = 11;
    fist->addComponent<BoxCollider>()->size = {0.2f, 0.2f};

    Object* sword = scene.create("Sword", chest);
    sword->tag = "weaponEnemy";
    sword->layer = 10;
    sword->addComponent<BoxCollider>()->size = {0.1f, 1};
    armer->weaponController = sword->addComponent<WeaponController>();
    return em;
  }

  /// A collider tagged `tag` at `at`, for delivering contacts by hand.
  Collider& striker(const std::string& tag, Vec2 at = {-20, -20}) {
    Object* o = scene.create("Striker " + tag);
    o->tag = tag;
    o->layer = 16;
    o->setPosition(at);
    auto* c = o->addComponent<BoxCollider>();
    c->isTrigger = true;
    return *c;
  }

  /// Error lines, less the held sword's arming notice that these scenes have no audio
  /// manager: what is left are faults such as a message without a receiver.
  std::string errors() const {
    std::string out;
    for (const Log::Line& l : log.lines())
      if (l.level == Log::Level::Error && l.text != "No found Audio Manager") out += l.text + "\n";
    return out;
  }

  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) scene.frame(kFrame);
  }
  // Adding a half rounds to the nearest frame. Without it, a quotient that comes out just below 18
  // for 0.3 s would be cut to 17.
  void runSeconds(float s) { frame(static_cast<int>(s / kFrame + 0.5f)); }

  // Members are destroyed in reverse order, so the capture declared before the scene outlives it.
  Log::Capture log;
  Scene scene;
  PhysicsWorld* physics = nullptr;
  SystemDamage* sys = nullptr;
  Object* match = nullptr;
  AI* ai = nullptr;
  CreateWeaponE* armer = nullptr;
  Object *chest = nullptr, *head = nullptr, *fist = nullptr;
  AnimationControllerEnemy *chestPart = nullptr, *headPart = nullptr;
  HingeJoint* neck = nullptr;
};

// ---- damage messages -------------------------------------------------------------------------

TEST_F(EnemyFixture, HeadHitsTakeTheRelayedDamageTimesTheDoubledFactor) {
  // The factor doubles on every head hit. With 10 relayed and a stored 1.5, the first hit costs 10
  // x 3 = 30 and the second 10 x 6 = 60, which leaves 10 health and so no death. Each hit counts
  // both as a hit and as a head hit, in the match and on the enemy.
  Local* level = levelMatch();
  EnemyManager* em = enemy();
  sys->trueDamagePlayer = 10;
  headPart->receiveDamage = 1.5f;
  // This frame brings the 10 from the damage system into the manager; the assertion after it stops
  // the test early if that fails.
  frame();
  ASSERT_FLOAT_EQ(em->trueReceiveDamage, 10);

  Collider& sword = striker("weapon");
  headPart->onContactBegin(sword);
  EXPECT_FLOAT_EQ(em->HP, 100 - 30);
  headPart->onContactBegin(sword);
  EXPECT_FLOAT_EQ(em->HP, 100 - 30 - 60);
  EXPECT_FLOAT_EQ(level->sumHits, 2);
  EXPECT_FLOAT_EQ(level->sumHitHeads, 2);
  EXPECT_FLOAT_EQ(em->IsSumHit, 2);
  EXPECT_FLOAT_EQ(em->IsSumHitHead, 2);
  EXPECT_FALSE(em->trueDeath);
}

struct MessageCase {
  const char* message;
  float factor;
  float loss;
};

// The numbers 7, 9 and 5 differ, so a message that read the wrong one would show: 7 x 2 = 14, 9 x
// 1.5 = 13.5, 5 x 2 = 10. A trap takes 10 per unit of factor, here 5. The losses add up to 42.5,
// so the enemy stays alive throughout.
TEST_F(EnemyFixture, EachDamageMessageTakesItsOwnRelayedNumberTimesTheFactor) {
  levelMatch();
  EnemyManager* em = enemy();
  sys->trueDamagePlayer = 7;
  sys->trueDamageSkillPlayer = 9;
  sys->damageBase = 5;
  frame();
  const MessageCase cases[] = {
      {"Damage", 2, 14}, {"Damage2", 1.5f, 13.5f}, {"DamageBase", 2, 10}, {"DamageTrap", 0.5f, 5}};
  for (const MessageCase& c : cases) {
    float before = em->HP;
    em->object().sendMessage(c.message, c.factor);
    EXPECT_FLOAT_EQ(before - em->HP, c.loss) << c.message;
  }
  // An empty error list also shows that each message name found a receiver.
  EXPECT_EQ(errors(), "");
}

// The flag is raised by hand on a healthy enemy. The trap takes 10, health is still above zero,
// and the hit resets the flag.
TEST_F(EnemyFixture, ATrapHitThatLeavesTheEnemyAliveClearsTheDeathFlag) {
  levelMatch();
  EnemyManager* em = enemy();
  frame();
  em->trueDeath = true;
  em->DamageTrap(1);
  EXPECT_FLOAT_EQ(em->HP, 90);
  EXPECT_FALSE(em->trueDeath);
}

// ---- traps -----------------------------------------------------------------------------------

TEST_F(EnemyFixture, TrapsHurtTheBodyPartsOfPlayerTwoOnly) {
  for (bool player2 : {false, true}) {
    SCOPED_TRACE(player2 ? "player 2" : "computer enemy");
    LocalForPVP* pvp = pvpMatch();
    EnemyManager* em = enemy();
    em->P2 = player2;
    // The manager and the part each hold their own player-two flag. Both are set before the first
    // frame.
    chestPart->Player2 = player2;
    frame();
    chestPart->onTriggerBegin(striker("trap"));
    EXPECT_FLOAT_EQ(em->HP, player2 ? 90 : 100);
    EXPECT_EQ(pvp->sumHitsP2, 0);  // a trap hit is not a scored hit
    scene.destroyImmediate(match);
  }
}

struct PushCase {
  const char* tag;
  bool twoPlayer;
  float strength;  // knock-back factor x per-tag strength; 0: not pushed
};

TEST_F(EnemyFixture, TheRootIsPushedAwayByTagAndTrapsPushOnlyInATwoPlayerMatch) {
  const PushCase cases[] = {
      {"weapon", false, 2 * 25.f}, {"skillP", false, 2 * 25.f}, {"weaponBaseP", false, 1.5f * 27},
      {"trap", false, 0},          {"trap", true, 4 * 25.f},    {"weaponEnemy", false, 0},
      {"enemy", true, 0},          {"weaponBaseE", true, 0},
  };
  // These factors reach the enemy through the frame run after it is built, so they are set before
  // the loop.
  sys->trueKnockBPlayer = 2;
  sys->KnockBase = 1.5f;
  for (const PushCase& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + (c.twoPlayer ? " in a two-player match" : " in a level"));
    if (c.twoPlayer)
      pvpMatch();
    else
      levelMatch();
    EnemyManager* em = enemy({3, 0});
    frame();
    auto* rb = em->object().getComponent<RigidBody>();
    // The starting speed tells the outcomes apart: an ignored tag leaves 7 upwards, while a push
    // replaces the velocity instead of adding to it.
    rb->setVelocity({0, 7});
    float hpBefore = em->HP;
    em->onTriggerBegin(striker(c.tag, {3, 2}));  // from above: pushed straight down
    // For a weapon the strength is 2 x 25 = 50, which gives 50 x 100 / 60, about 83.3 units per
    // second downwards. The bare-body hit gives 40.5 and so 67.5.
    Vec2 expected = c.strength == 0 ? Vec2{0, 7} : Vec2{0, -c.strength * 100 * kFrame};
    EXPECT_NEAR(rb->velocity().x, expected.x, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, expected.y, 1e-3f);
    EXPECT_FLOAT_EQ(em->HP, hpBefore);  // the root only pushes
    scene.destroyImmediate(match);
  }
}

// ---- the power blast -------------------------------------------------------------------------

TEST_F(EnemyFixture, TheBlastReachesTenUnitsAndNoFurther) {
  // Exactly 10 is still inside the blast, and 10.01 is already outside.
  for (float distance : {10.0f, 10.01f}) {
    SCOPED_TRACE(distance);
    levelMatch();
    EnemyManager* em = enemy({distance, 0});
    frame();
    // The blast pushes away from this point, so an enemy to its right gains a positive x velocity.
    sys->local = Vec3(0, 0, 0);
    sys->knockBack = true;
    frame();
    auto* rb = em->object().getComponent<RigidBody>();
    // Inside the range this is 2 x 25 x 50 / 60, about 41.7 units per second. A single frame at
    // that speed covers about 0.69 units, enough to pass the 10.5 checked below.
    float push = distance <= 10 ? 2 * 25 * 50 * kFrame : 0;
    EXPECT_NEAR(rb->velocity().x, push, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, 0, 1e-4f);
    runSeconds(0.3f);
    EXPECT_FALSE(sys->knockBack);  // the blast lasts 0.1 s
    // Pushed until it stands beyond 10 units, where the blast holds it still.
    if (distance <= 10)
      EXPECT_GT(em->object().position().x, 10.5f);
    else
      EXPECT_FLOAT_EQ(em->object().position().x, distance);
    // The blast logs how far the enemy stood.
    bool logged = false;
    for (const Log::Line& l : log.lines())
      logged = logged || l.text == (distance <= 10 ? "10" : "10.01");
    EXPECT_TRUE(logged);
    scene.destroyImmediate(match);
  }
}

// The enemy stands exactly at the blast's centre, where there is no direction to push in. Dividing
// by the zero distance would give a velocity that is not a number, and that would spread into the
// position.
TEST_F(EnemyFixture, AnEnemyStandingOnThePlayerIsNotFlungByTheBlast) {
  levelMatch();
  EnemyManager* em = enemy({0, 0});
  frame();
  sys->local = Vec3(0, 0, 0);
  sys->knockBack = true;
  frame();
  Vec2 v = em->object().getComponent<RigidBody>()->velocity();
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
}

// ---- arrival -----------------------------------------------------------------------------------

TEST_F(EnemyFixture, BodyPartsArriveOnLayerNineAndFightOnLayerElevenOneSecondLater) {
  levelMatch();
  EnemyManager* em = enemy();
  // The parts are built on layer 11, so finding them on layer 9 after one frame shows that the
  // manager moved them.
  frame();
  EXPECT_EQ(chest->layer, 9);
  EXPECT_EQ(head->layer, 9);
  runSeconds(0.9f);
  EXPECT_EQ(head->layer, 9);
  runSeconds(0.2f);
  EXPECT_EQ(chest->layer, 11);
  EXPECT_EQ(head->layer, 11);
  // The sensor and the held weapon are not body parts.
  EXPECT_EQ(em->object().layer, 11);
  EXPECT_EQ(armer->weaponController->object().layer, 10);
}

TEST_F(EnemyFixture, AnArrivingEnemyIsNotTouchedByThePlayersSide) {
  levelMatch();
  enemy();
  Object* fistP = scene.create("PlayerFist");
  fistP->tag = "weaponBaseP";
  fistP->layer = 13;
  // The fist sits on the head from the start, so the layer alone decides whether the overlap
  // counts.
  fistP->setPosition(head->position());
  fistP->addComponent<BoxCollider>()->size = {0.5f, 0.5f};
  auto* kinematic = fistP->addComponent<RigidBody>();
  // A kinematic body is not pushed away by the contact, so the overlap is still there when the
  // head changes layer.
  kinematic->bodyType = RigidBody::BodyType::Kinematic;
  sys->damageBase = 5;
  runSeconds(0.5f);
  EXPECT_EQ(headPart->LimitAttack, 0);  // layer 9 meets only the arena
  // Once on layer 11 the same overlap is a hit.
  runSeconds(1);
  EXPECT_GT(headPart->LimitAttack, 0);
}

// ---- relay -----------------------------------------------------------------------------------

TEST_F(EnemyFixture, EnemiesReadThePlayersNumbersAndPublishTheirsOnlyWhileAttacking) {
  levelMatch();
  EnemyManager* first = enemy({-3, 0});
  EnemyManager* second = enemy({3, 0});
  sys->trueDamagePlayer = 12;
  sys->trueDamageSkillPlayer = 20;
  sys->damageBase = 6;
  sys->trueKnockBPlayer = 3;
  sys->KnockBase = 1.2f;
  // Each enemy's numbers are those its held weapon publishes every frame.
  auto heldWeapon = [](EnemyManager* em) {
    // Looked up through the enemy's own children, because the fixture's armer points only at the
    // enemy built last.
    return em->object().getComponentInChildren<WeaponController>();
  };
  heldWeapon(first)->DamageWeapon = 4;
  heldWeapon(second)->DamageWeapon = 8;
  heldWeapon(second)->DamageSkill = 16;
  heldWeapon(second)->forceKB = 2;
  // One frame does both copies: weapon to enemy, and the player's values to enemy. The way back to
  // the damage system stays shut until an enemy attacks.
  frame();
  EXPECT_FLOAT_EQ(first->trueDamage, 4);
  EXPECT_FLOAT_EQ(first->trueReceiveDamage, 12);
  EXPECT_FLOAT_EQ(first->trueReceiveDamageSkill, 20);
  EXPECT_FLOAT_EQ(first->trueDamageBase, 6);
  EXPECT_FLOAT_EQ(first->forceKBReceive, 3);
  EXPECT_FLOAT_EQ(first->forceKBBase, 1.2f);
  EXPECT_FLOAT_EQ(sys->trueDamageEnemy, 0);  // nobody attacks yet

  first->CheckAttackFromEnemy = true;
  frame();
  EXPECT_FLOAT_EQ(sys->trueDamageEnemy, 4);
  // The first enemy is still attacking here, so both write to the same fields in this frame.
  second->CheckAttackFromEnemy = true;
  frame();
  // Both attack: the later one in frame order sets what the player takes.
  EXPECT_FLOAT_EQ(sys->trueDamageEnemy, 8);
  EXPECT_FLOAT_EQ(sys->trueDamageSkillEnemy, 16);
  EXPECT_FLOAT_EQ(sys->trueKnockBEnemy, 2);
}

// The cooldown of 3 is set before the first frame, so the 0 read after it shows that an enemy not
// marked P2 does not publish.
TEST_F(EnemyFixture, OnlyPlayerTwoPublishesItsSkillCooldown) {
  pvpMatch();
  EnemyManager* em = enemy();
  em->timeCDWeapon = 3;
  frame();
  EXPECT_FLOAT_EQ(sys->timeP2, 0);
  em->P2 = true;
  frame();
  EXPECT_FLOAT_EQ(sys->timeP2, 3);
}

// ---- death -------------------------------------------------------------------------------------

TEST_F(EnemyFixture, DeathLetsTheLimbsGoFadesThemReportsOnceAndDestroysTheFighter) {
  Local* level = levelMatch();
  EnemyManager* em = enemy();
  // The reference turns false once the fighter is destroyed, so it can be tested after the pointer
  // em is no longer usable.
  Ref<Object> root(&em->object());
  sys->trueDamagePlayer = 10;
  frame();
  // Health is lowered after the relay frame, so this hit of 10 is certain to kill.
  em->HP = 5;
  em->Damage(1);
  // Everything down to the tag check happens inside the Damage call, before another frame runs.
  EXPECT_TRUE(em->trueDeath);
  EXPECT_FALSE(neck->enabled());
  EXPECT_FLOAT_EQ(neck->breakForce, 1);
  EXPECT_FLOAT_EQ(neck->breakTorque, 1);
  EXPECT_FALSE(chest->getComponent<Animator>()->enabled());
  EXPECT_TRUE(armer->weaponController->enableWeapon);
  EXPECT_TRUE(em->body.empty());
  EXPECT_EQ(head->tag, "enemy");  // the death sequence clears the fling point first

  // The next frame stops the AI, switches off the fist and zeroes the relayed numbers; the kill is
  // reported one frame later.
  frame();
  EXPECT_FALSE(ai->enabled());
  EXPECT_FALSE(em->ai);
  EXPECT_FALSE(fist->activeSelf());
  EXPECT_TRUE(chest->activeSelf());
  EXPECT_FLOAT_EQ(em->trueReceiveDamage, 0);
  EXPECT_FLOAT_EQ(em->trueDamage, 0);
  frame();
  EXPECT_FLOAT_EQ(level->sumKills, 1);
  EXPECT_FALSE(em->systemDamage);
  EXPECT_FALSE(em->local);

  // Further hits on the dead enemy change nothing that counts.
  em->Damage(1);
  // The match's kill count must stay at 1 after both hits, although the trap does not use the
  // relayed numbers that were zeroed.
  em->DamageTrap(1);
  // About 1.5 s into the three-second fade alpha should be near 0.5. The wide range leaves room
  // for the few frames already spent.
  runSeconds(2.5f);
  float alpha = head->getComponent<SpriteRenderer>()->color.a;
  EXPECT_GT(alpha, 0.3f);
  EXPECT_LT(alpha, 0.7f);
  EXPECT_TRUE(root);
  runSeconds(1.6f);  // 4 s after the first death sequence
  EXPECT_FALSE(root);
  EXPECT_FLOAT_EQ(level->sumKills, 1);
  EXPECT_EQ(errors(), "");
}

// The report routine is started by hand twice, one frame apart, as two killing hits in a row might
// do. The match must still count a single kill.
TEST_F(EnemyFixture, TwoKillReportsInConsecutiveFramesGiveOneDeath) {
  Local* level = levelMatch();
  EnemyManager* em = enemy();
  frame();
  em->startRoutine(em->waitGetDeath());
  frame();
  em->startRoutine(em->waitGetDeath());
  frame(3);
  EXPECT_FLOAT_EQ(level->sumKills, 1);
}

// The trap takes exactly the last 10 health, so reaching zero is enough to kill. The match learns
// of it within two frames, after which the enemy has dropped its link to the match.
TEST_F(EnemyFixture, AKillingTrapHitReportsTheKillToPlayerTwosMatch) {
  LocalForPVP* pvp = pvpMatch();
  EnemyManager* em = enemy();
  em->P2 = true;
  frame();
  em->HP = 10;
  em->DamageTrap(1);
  EXPECT_FALSE(em->trueDeath);  // only weapon, skill and bare-body kills raise the flag
  frame(2);
  EXPECT_TRUE(pvp->Player2Death);
  EXPECT_FALSE(em->localPVP);
}

// One bare-body strike on the head raises both the hit and the head-hit count in the match.
TEST_F(EnemyFixture, HitsOnPlayerTwoAreScoredForPlayerOne) {
  LocalForPVP* pvp = pvpMatch();
  EnemyManager* em = enemy();
  em->P2 = true;
  frame();
  headPart->onContactBegin(striker("weaponBaseP"));
  EXPECT_EQ(pvp->sumHitsP2, 1);
  EXPECT_EQ(pvp->sumHitHeadsP2, 1);
  EXPECT_FLOAT_EQ(em->IsSumHit, 0);  // tallies belong to the level and survival matches
}

TEST_F(EnemyFixture, WithoutAnAudioManagerTheEnemySaysSoAndFightsSilently) {
  levelMatch();
  EnemyManager* em = enemy();
  // The enemy is given a sound to play although the scene has nothing to play it, so the strike
  // below must still take health.
  em->nameSoundPunch = "punch";
  frame();
  EXPECT_TRUE(log.contains("No found any audio"));
  em->DamageBase(1);
  EXPECT_LT(em->HP, 100);
}

}  // namespace
