/*
 * Drives a sword through arming, firing, clashing, resting on the floor and being thrown. A test
 * hangs a copy of the sword template under a fighter's hand, or leaves it loose, then runs a frame
 * in which the weapon finds its owner and arms itself; only after that do firing and throwing
 * work. Most contacts are delivered by calling the handlers with a collider parked far away, and
 * timers advance in simulated frames of a sixtieth of a second. Table cases share one scene, log
 * and audio recorder, so each pass destroys its fighter or weapon before the next begins.
 */
#include <gtest/gtest.h>

#include "engine/gfx/LineRenderer.h"
#include "weapon_fixture.h"
#include "weapons/Laze.h"

namespace {

using namespace hb;
using hb::test::WeaponFixture;

class WeaponControllerTest : public WeaponFixture {};

// ---- arming, owner detection, publication ------------------------------------------------

struct OwnerCase {
  const char* holder;  // "player", "enemy", "dead enemy" or "" (lying loose)
  const char* tag;
  int layer;
  bool held;
};

// The holder alone differs between passes: the same record gives tag "weapon" on layer 8 under the
// player and "weaponEnemy" on layer 10 under an enemy. Damage 12, skill damage 20, knockback 3 and
// cooldown 5 must then turn up on the owner's manager.
TEST_F(WeaponControllerTest, TheAncestorsTagDecidesSideTagLayerAndWhoGetsTheNumbers) {
  const OwnerCase cases[] = {{"player", "weapon", 8, true},
                             {"enemy", "weaponEnemy", 10, true},
                             {"dead enemy", "ground", 0, true},
                             {"", "unweapon", 12, false}};
  for (const OwnerCase& c : cases) {
    SCOPED_TRACE(c.holder);
    std::string holder = c.holder;
    // Both pointers are cleared because `if (em)` below tells whether this pass made an enemy; one
    // left from an earlier pass would point into a destroyed fighter.
    pm = nullptr;
    em = nullptr;
    Object* hand = nullptr;
    if (holder == "player") hand = player().hand;
    if (holder == "enemy" || holder == "dead enemy") hand = enemy().hand;
    WeaponController* wc = sword(records[1].get(), hand);
    Object* second = scene.create("Second", &wc->object());
    wc->weapon2 = second;
    // Raised ahead of the first frame, the flag shows that arming wipes it. It must be set again
    // and given a second frame before the tag turns to "ground" and the layer to 0.
    if (holder == "dead enemy") wc->enableWeapon = true;  // set after arming below
    frame();
    if (holder == "dead enemy") {
      EXPECT_FALSE(wc->enableWeapon);  // arming clears it
      wc->enableWeapon = true;
      frame();
    }
    EXPECT_EQ(wc->object().tag, c.tag);
    EXPECT_EQ(wc->object().layer, c.layer);
    EXPECT_EQ(wc->checkUse, c.held);
    EXPECT_EQ(wc->checkPlayer, holder == "player");
    // A held weapon has lost the body its template came with, while a loose one keeps it, so a
    // missing body has to agree with `held`.
    EXPECT_EQ(wc->object().getComponent<RigidBody>() == nullptr, c.held);
    EXPECT_FALSE(wc->VFXOnGround->activeSelf());
    EXPECT_EQ(wc->id, "07");
    if (c.held) {
      EXPECT_EQ(second->tag, holder == "player" ? "weapon" : "weaponEnemy");
    }
    if (holder == "player") {
      EXPECT_EQ(second->layer, 8);
      EXPECT_FLOAT_EQ(pm->trueDamage, 12);
      EXPECT_FLOAT_EQ(pm->trueDamageSkill, 20);
      EXPECT_FLOAT_EQ(pm->forceKB, 3);
      EXPECT_FLOAT_EQ(pm->timeCDWeapon, 5);
      EXPECT_TRUE(wc->checkP1);
    }
    // The dead enemy passes through here too: its manager still carries damage 12 and knockback 3
    // although the weapon now counts as ground.
    if (em) {
      EXPECT_FLOAT_EQ(em->trueDamage, 12);
      EXPECT_FLOAT_EQ(em->forceKB, 3);
      EXPECT_FALSE(wc->checkP2);  // a computer enemy, not player 2
    }
    scene.destroyImmediate(wc->object().root());
  }
}

TEST_F(WeaponControllerTest, WithoutAnAudioManagerArmingSaysSoOnceAndTheWeaponStaysSilent) {
  scene.destroyImmediate(&audio->object());
  Object* hand = player().hand;
  WeaponController* wc = sword(records[1].get(), hand);
  wc->skill = skillTemplate;
  wc->audioName = "swing";
  // Three frames and a firing leave a single message, so neither later frames nor the missing
  // sound repeat the complaint, and the launch itself goes ahead.
  frame(3);
  wc->Skill();
  EXPECT_EQ(launched(), 1);
  EXPECT_EQ(log.count("No found Audio Manager"), 1);
}

// ---- skill -------------------------------------------------------------------------------

struct CooldownCase {
  int timesToCD;
  int firstBurst;  // launches from four presses in a row
};

TEST_F(WeaponControllerTest, TheAllowanceOfFiringsThenTheCooldownRefusesUntilItEnds) {
  // With an allowance of 3, four presses launch three copies and the fourth is refused. An
  // allowance of 0 behaves like 1: the first press still fires, and the cooldown follows.
  const CooldownCase cases[] = {{3, 3}, {1, 1}, {0, 1}};
  for (const CooldownCase& c : cases) {
    SCOPED_TRACE(c.timesToCD);
    Weapon* rec = record("c", 5, 5, c.timesToCD, 5);
    WeaponController* wc = sword(rec, player().hand);
    wc->skill = skillTemplate;
    frame();
    // Copies launched in earlier passes stay in the scene, so each pass counts from its own
    // starting number.
    int before = launched();
    for (int i = 0; i < 4; ++i) wc->Skill();
    EXPECT_EQ(launched() - before, c.firstBurst);
    // The record's cooldown is 5 seconds. 4.8 seconds is 288 frames, still short of it; another
    // 0.3 brings 306 frames, or 5.1 seconds, and the press goes through.
    runSeconds(4.8f);
    wc->Skill();
    EXPECT_EQ(launched() - before, c.firstBurst);  // still cooling down
    runSeconds(0.3f);
    wc->Skill();
    EXPECT_EQ(launched() - before, c.firstBurst + 1);
    scene.destroyImmediate(wc->object().root());
  }
}

TEST_F(WeaponControllerTest, AWeaponFiresOnTheFrameAfterArmingWithItsSidesSkillTag) {
  for (bool playerSide : {true, false}) {
    SCOPED_TRACE(playerSide ? "player" : "enemy");
    Fighter f = playerSide ? player() : enemy({4, 0});
    WeaponController* wc = sword(records[1].get(), f.hand);
    wc->skill = skillTemplate;
    wc->audioName = "swing";
    audio->played.clear();
    // This press must leave nothing behind: the count of exactly one after the second press holds
    // only if the unarmed weapon refused the first.
    wc->Skill();  // not armed yet
    frame();
    wc->Skill();
    ASSERT_EQ(launched(), 1);
    Object* shot = &scene.findObjectsOfType<test::LaunchedSkill>().front()->object();
    EXPECT_EQ(shot->tag, playerSide ? "skillP" : "skillE");
    EXPECT_NEAR(shot->position().x, wc->FirePoint->position().x, 1e-4f);
    EXPECT_NEAR(shot->position().y, wc->FirePoint->position().y, 1e-4f);
    EXPECT_EQ(audio->played, std::vector<std::string>{"swing"});
    if (!playerSide) {
      // An enemy's firing counts as an attack for a tenth of a second.
      EXPECT_TRUE(em->CheckAttackFromEnemy);
      // Nine frames, 0.15 seconds, clear the tenth of a second with a margin for rounding in the
      // timer.
      runSeconds(0.15f);
      EXPECT_FALSE(em->CheckAttackFromEnemy);
    }
    scene.destroyImmediate(f.root);
    // The shot outlives its fighter, and the next side expects exactly one launched copy again.
    scene.destroyImmediate(shot);
  }
}

struct BeamCase {
  int timesToCD;
  bool beam;  // the beam fires after the template in the same press
};

TEST_F(WeaponControllerTest,
       TemplateAndBeamShareTheAllowanceSoAnAllowanceOfOneLaunchesOnlyTheTemplate) {
  // The template takes the first unit of the allowance. With 1 nothing is left for the beam, so
  // its line stays off and the impact object keeps the tag "Untagged"; with 2 the beam takes the
  // second unit and the impact becomes "skillP".
  for (const BeamCase& c : {BeamCase{1, false}, BeamCase{2, true}}) {
    SCOPED_TRACE(c.timesToCD);
    WeaponController* wc = sword(record("b", 5, 5, c.timesToCD, 5), player().hand);
    wc->skill = skillTemplate;
    wc->skillOther = true;
    Object* impact = scene.create("Impact", &wc->object());
    wc->impactEffect = impact;
    Object* beam = scene.create("Beam", &wc->object());
    auto* line = beam->addComponent<LineRenderer>();
    line->positions.resize(2);
    auto* laze = beam->addComponent<Laze>();
    laze->FirePoint = wc->FirePoint;
    wc->laze = laze;
    frame();
    // The line must be off before the press, otherwise finding it on afterwards would not prove
    // that the beam fired.
    ASSERT_FALSE(line->enabled());
    wc->Skill();
    EXPECT_EQ(launched(), 1);
    EXPECT_EQ(line->enabled(), c.beam);
    EXPECT_EQ(impact->tag, c.beam ? "skillP" : "Untagged");
    EXPECT_FALSE(wc->acceptToFire);  // either way the press used up the allowance
    EXPECT_EQ(wc->test, 0);
    scene.destroyImmediate(wc->object().root());
    for (auto* s : scene.findObjectsOfType<test::LaunchedSkill>())
      scene.destroyImmediate(&s->object());
  }
}

TEST_F(WeaponControllerTest, FiringShowsTheEffectGrowsAndVanishesForTheirTimes) {
  WeaponController* wc = sword(records[1].get(), player().hand);
  wc->skill = skillTemplate;
  Object* effect = scene.create("Effect", &wc->object());
  wc->otherEffect = effect;
  wc->activelScale = true;
  wc->checkMagnum = true;
  frame();
  // Switched off only after the arming frame, so that its being active below can come only from
  // the firing.
  effect->setActive(false);
  wc->Skill();
  EXPECT_TRUE(effect->activeSelf());
  EXPECT_FLOAT_EQ(wc->object().localScale().x, 3);
  EXPECT_FALSE(wc->object().getComponent<SpriteRenderer>()->enabled());
  EXPECT_FALSE(wc->VFXOnGround->getComponent<SpriteRenderer>()->enabled());
  EXPECT_TRUE(wc->allCol.front()->isTrigger);
  runSeconds(0.6f);  // timeActivelEffect 0.5
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_FLOAT_EQ(wc->object().localScale().x, 3);
  // Brings the total to 1.1 seconds, past the one second for which the enlarged size and the
  // hidden sprite last. The effect had already gone by 0.6, which shows that the two times run
  // separately.
  runSeconds(0.5f);  // timeScale 1
  EXPECT_FLOAT_EQ(wc->object().localScale().x, 1);
  EXPECT_TRUE(wc->object().getComponent<SpriteRenderer>()->enabled());
  EXPECT_FALSE(wc->allCol.front()->isTrigger);
}

// ---- contacts ------------------------------------------------------------------------------

struct ClashCase {
  bool playerSide;
  const char* other;
  bool clears;
};

TEST_F(WeaponControllerTest, BladesThatClashSetTheHoldingLimbsFactorToZeroForGood) {
  // The first two cases pair opposite sides and clear the limb. The last lets a player's blade
  // meet another "weapon", its own side, and must leave the factor at 1.
  const ClashCase cases[] = {
      {true, "weaponEnemy", true}, {false, "weapon", true}, {true, "weapon", false}};
  for (const ClashCase& c : cases) {
    SCOPED_TRACE(std::string(c.playerSide ? "player" : "enemy") + " meets " + c.other);
    Fighter f = c.playerSide ? player() : enemy();
    WeaponController* wc = sword(records[1].get(), f.hand);
    frame();
    // These point into the limb's component, so they are valid only until the fighter is destroyed
    // at the end of the pass.
    float* factor = c.playerSide ? &playerLimb->receiveDamage : &enemyLimb->receiveDamage;
    bool* hurt = c.playerSide ? &playerLimb->hurt : &enemyLimb->hurt;
    *hurt = true;
    wc->onContactBegin(striker(c.other));
    EXPECT_FLOAT_EQ(*factor, c.clears ? 0 : 1);
    EXPECT_EQ(*hurt, !c.clears);
    bool animGone = c.playerSide ? !playerLimb->anim : !enemyLimb->anim;
    EXPECT_EQ(animGone, c.clears);
    // Two more seconds would reveal any timer that gave the factor back.
    runSeconds(2);
    EXPECT_FLOAT_EQ(*factor, c.clears ? 0 : 1);
    scene.destroyImmediate(f.root);
  }
}

TEST_F(WeaponControllerTest, TheGroundTimerAddsUpSeparateTouchesAndLeavingTheFloorRestoresIt) {
  WeaponController* wc = sword(records[1].get(), player().hand);
  Collider& floor = striker("ground");
  frame();
  // One stay call per frame stands for an unbroken touch, so the count of frames is the time spent
  // on the floor.
  auto touch = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      frame();
      wc->onContactStay(floor);
    }
  };
  touch(30);
  wc->onContactEnd(floor);
  EXPECT_FALSE(wc->checkGround);
  frame(30);  // off the floor for a while: the timer keeps what it had
  // 30 and 28 frames make 58, about 0.97 seconds, so the blade is still solid; three more make 61,
  // just past the one second limit. Had the pause reset the timer, 31 frames would not be enough.
  touch(28);
  EXPECT_FALSE(wc->allCol.front()->isTrigger);
  touch(3);  // a second in all
  EXPECT_TRUE(wc->allCol.front()->isTrigger);
  EXPECT_TRUE(wc->checkGround);

  // The colliders are triggers by now, so leaving the floor is reported as the end of a trigger.
  // It makes the blade solid again and refills the timer to 1.
  wc->onTriggerEnd(floor);
  EXPECT_FALSE(wc->allCol.front()->isTrigger);
  EXPECT_FLOAT_EQ(wc->TIME_GROUND, 1);
  EXPECT_FALSE(wc->checkGround);
}

TEST_F(WeaponControllerTest, TheEnemyWeaponTouchingThePlayerRaisesTheAttackAndAnyEndLowersIt) {
  WeaponController* wc = sword(records[1].get(), enemy().hand);
  wc->audioColl = "hit";
  frame();
  Collider& body = striker("player");
  wc->onContactBegin(body);
  EXPECT_TRUE(em->CheckAttackFromEnemy);
  EXPECT_TRUE(wc->checkInTarget);
  EXPECT_EQ(audio->played, std::vector<std::string>{"hit"});
  // The two flags end differently: the attack drops when any contact ends, while `checkInTarget`
  // waits for the player's own collider to leave.
  wc->onContactEnd(striker("ground"));
  EXPECT_FALSE(em->CheckAttackFromEnemy);  // any solid contact end
  EXPECT_TRUE(wc->checkInTarget);
  wc->onContactEnd(body);
  EXPECT_FALSE(wc->checkInTarget);
}

// ---- throw ---------------------------------------------------------------------------------

TEST_F(WeaponControllerTest, ThrowIsRefusedOnTheFloorAndAgainstTheOtherSide) {
  for (const char* tag : {"ground", "sky", "enemy"}) {
    SCOPED_TRACE(tag);
    Fighter f = player();
    WeaponController* wc = sword(records[1].get(), f.hand);
    frame();
    wc->onContactBegin(striker(tag));
    // The log runs across all passes, so the refusal is measured as one more than before.
    int refusals = log.count("Yot can't because ground");
    Ref<WeaponController> held(wc);
    wc->Throw();
    // A weapon that was really thrown is gone after the next frame, so only now does a live
    // reference prove the refusal. The cooldown still at 5, where a throw sets 0, says the same.
    frame();
    EXPECT_EQ(log.count("Yot can't because ground"), refusals + 1);
    ASSERT_TRUE(held);
    EXPECT_EQ(scene.findObjectsOfType<WeaponController>().size(), 1u);
    EXPECT_FLOAT_EQ(pm->timeCDWeapon, 5);
    scene.destroyImmediate(f.root);
  }
}

TEST_F(WeaponControllerTest,
       AThrownCopyFallsFromTheFirePointLandsOneUnitOnAndBecomesAGlowingPickup) {
  // The level has to exist before the fighter is made, because the fixture puts new fighters under
  // the current match and the thrown copy is expected under that level.
  Local* level = levelMatch();
  ground(0);
  Fighter f = player({0, 3});
  Ref<WeaponController> held(sword(records[1].get(), f.hand));
  frame();
  Vec2 from = held->FirePoint->position();
  held->Throw();
  EXPECT_FLOAT_EQ(pm->timeCDWeapon, 0);
  frame();
  EXPECT_FALSE(held);
  std::vector<WeaponController*> all = scene.findObjectsOfType<WeaponController>();
  ASSERT_EQ(all.size(), 1u);
  WeaponController* copy = all.front();
  EXPECT_EQ(copy->object().parent(), &level->object());
  EXPECT_EQ(copy->object().tag, "unweapon");
  EXPECT_EQ(copy->object().layer, 15);
  EXPECT_FALSE(copy->checkUse);
  auto* body = copy->object().getComponent<RigidBody>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->bodyType, RigidBody::BodyType::Dynamic);
  EXPECT_NEAR(copy->object().position().x, from.x, 0.01f);
  EXPECT_LT(copy->object().position().y, from.y);  // falling, no push given

  // Layer 15 marks the flight and 12 the landed pickup, so the change of layer is the signal to
  // wait for. The limit of 180 frames, three seconds, keeps a copy that never lands from hanging
  // the test.
  for (int i = 0; i < 180 && copy->object().layer != 12; ++i) frame();
  ASSERT_EQ(copy->object().layer, 12);
  frame(60);  // and it stays a pickup
  EXPECT_EQ(copy->object().layer, 12);
  EXPECT_EQ(copy->object().tag, "unweapon");
  EXPECT_NEAR(copy->object().position().x, from.x + 1, 0.05f);
  EXPECT_NEAR(copy->object().position().y, 0, 0.1f);
  EXPECT_TRUE(copy->VFXOnGround->activeSelf());
  EXPECT_EQ(copy->object().getComponent<RigidBody>(), nullptr);
  for (const Ref<Collider>& c : copy->allCol) EXPECT_TRUE(c->isTrigger);
}

}  // namespace
