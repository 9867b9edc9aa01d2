/*
 * These tests build a fighter root with a manager, a jointed part carrying the reaction under
 * test, and a recorder that collects the messages the part sends. Most tests then call the
 * contact, trigger or beam handlers directly and compare the recorded names and factors with the
 * part's flags, hinge and hit counter. Time moves only when a test steps the scene, so hurt, fade
 * and reset timings are checked just before and just after their limits. Rules common to the
 * player and enemy parts run as typed tests over two small trait structs, while rules that differ
 * have their own tables.
 */
#include "fighters/AnimationController.h"

#include "engine/gfx/Animator.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/HingeJoint.h"
#include "fighters/AnimationControllerEnemy.h"
#include "fighters/EnemyManager.h"
#include "fighters/PlayerManager.h"
#include "scenarios/ragdoll_fixture.h"

namespace ragdoll_test {

/// Sits beside the fighter's manager and notes every fighter message the body parts send.
class RagdollHitNotes : public Component {
  HB_COMPONENT(RagdollHitNotes)
 public:
  // Kept in arrival order, because the tests compare whole sequences and also index single
  // entries.
  std::vector<std::pair<std::string, float>> got;
  // Messages that carry no argument are stored with factor 0, so the factor means something only
  // for the damage messages.
  void note(const char* m, float f = 0) { got.emplace_back(m, f); }
  void Damage(float f) { note("Damage", f); }
  void DamageBase(float f) { note("DamageBase", f); }
  void DamageBySkill(float f) { note("DamageBySkill", f); }
  void Damage2(float f) { note("Damage2", f); }
  void DamageTrap(float f) { note("DamageTrap", f); }
  void sumHit() { note("sumHit"); }
  void sumHitHead() { note("sumHitHead"); }
  void offAudio() { note("offAudio"); }
  std::vector<std::string> names() const {
    std::vector<std::string> n;
    for (auto& g : got) n.push_back(g.first);
    return n;
  }
  // Returns the factor of the first message with this name, even if later ones differ. The -1 for
  // a message that never came cannot be mistaken for any factor the tests expect.
  float factor(const std::string& m) const {
    for (auto& g : got)
      if (g.first == m) return g.second;
    return -1;
  }
};
HB_REGISTER(RagdollHitNotes)
void RagdollHitNotes::describe(Describe<RagdollHitNotes>& d) {
  // Each string is the name a message is sent by, and matches the text its method notes. A message
  // added to the recorder needs both its method and an entry here.
  d.method("Damage", &RagdollHitNotes::Damage)
      .method("DamageBase", &RagdollHitNotes::DamageBase)
      .method("DamageBySkill", &RagdollHitNotes::DamageBySkill)
      .method("Damage2", &RagdollHitNotes::Damage2)
      .method("DamageTrap", &RagdollHitNotes::DamageTrap)
      .method("sumHit", &RagdollHitNotes::sumHit)
      .method("sumHitHead", &RagdollHitNotes::sumHitHead)
      .method("offAudio", &RagdollHitNotes::offAudio);
}

namespace {

using Names = std::vector<std::string>;

class HitReactionTest : public RagdollScene {
 protected:
  /// A fighter root (manager + notes) with one jointed part named `part`.
  template <class Manager, class Reaction>
  Reaction* fighterPart(const char* part) {
    // The chest and the tested part both become children of this root, next to each other. That is
    // why the tables can remove a whole fighter through the part's parent.
    Object* root = scene.create("Fighter");
    root->addComponent<Manager>();
    notes = root->addComponent<RagdollHitNotes>();
    Object* chest = box("Chest", {0, 5}, {0.3f, 0.6f}, root);
    // Without gravity the chest and the part stay in place, so a velocity or contact seen later
    // comes from the test itself.
    chest->getComponent<RigidBody>()->gravityScale = 0;
    Object* o = box(part, {0, 5.5f}, {0.3f, 0.3f}, root);
    o->getComponent<RigidBody>()->gravityScale = 0;
    hinge = o->addComponent<HingeJoint>();
    hinge->connectedBody = chest->getComponent<RigidBody>();
    // Limits start switched on so that a hit turning them off is visible, and so that their return
    // marks the end of the hurt state.
    hinge->useLimits = true;
    anim = o->addComponent<Animator>();
    // The hurt flag is declared up front because the timing test reads it back from this animator.
    anim->parameters.push_back({"hurt", false});
    sprite = o->addComponent<SpriteRenderer>();
    auto* r = o->addComponent<Reaction>();
    // One step passes before the part is handed over, so tests meet it after its first frame
    // rather than freshly added.
    steps(1);
    return r;
  }
  /// Something tagged `tag` to touch the part with.
  Collider& thing(const std::string& tag) {
    Object* o = scene.create(tag + "Thing");
    o->tag = tag;
    // The fighter stands around (0, 5), so an object parked here cannot touch it by itself. The
    // only contacts are those a test passes to a handler.
    o->setPosition({50, 50});
    return *o->addComponent<BoxCollider>();
  }

  // These four point into the fighter built last. Each call of fighterPart overwrites them, and
  // they dangle once that fighter is destroyed, so read them before building or destroying
  // another.
  RagdollHitNotes* notes = nullptr;
  HingeJoint* hinge = nullptr;
  Animator* anim = nullptr;
  SpriteRenderer* sprite = nullptr;
};

// One touch and the exact message sequence it must cause. An empty list means the touch is
// ignored.
struct HitCase {
  const char* tag;
  bool trigger;
  Names messages;  // for a part that is not the head
};

// Every row gets a new fighter, so the hit counter starts at zero and no row can use up the
// allowance of the next. A trap sends damage without sumHit, yet it still hurts the part, frees
// the hinge and counts as one hit.
TEST_F(HitReactionTest, PlayerPartHitTable) {
  const HitCase cases[] = {
      {"weaponEnemy", false, {"Damage", "sumHit"}},
      {"weaponBaseE", false, {"DamageBase", "sumHit"}},
      {"skillE", false, {"DamageBySkill", "sumHit"}},
      {"skillE", true, {"DamageBySkill", "sumHit"}},
      {"trap", true, {"DamageTrap"}},
      {"weaponEnemy", true, {}},  // weapons hurt by solid contact only
      {"trap", false, {}},
      {"weapon", false, {}},  // own side
      {"weaponBaseP", false, {}},
      {"enemy", false, {}},
      {"ground", false, {}},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tag << (c.trigger ? " trigger" : " solid"));
    auto* part = fighterPart<PlayerManager, AnimationController>("UpperArm_R");
    Collider& other = thing(c.tag);
    if (c.trigger)
      part->onTriggerBegin(other);
    else
      part->onContactBegin(other);
    EXPECT_EQ(notes->names(), c.messages);
    // The expected state follows from the message list: a touch that sends anything must also set
    // hurt, and an ignored touch must leave everything alone.
    bool hit = !c.messages.empty();
    EXPECT_EQ(part->hurt, hit);
    EXPECT_EQ(hinge->useLimits, !hit);  // a hit frees the limb
    EXPECT_EQ(part->LimitAttack, hit ? 1 : 0);
    // The damage message comes first on a part that is not the head, and its factor is the
    // untouched default of 1.
    if (hit) EXPECT_FLOAT_EQ(notes->got[0].second, 1);
    // The parent is the fighter root, so this takes the chest, the part and the recorder with it
    // before the next row.
    scene.destroyImmediate(part->object().parent());
  }
}

// The enemy side answers to the player's tags. A skill arrives as Damage2 whether it touches as a
// solid or as a trigger, while weapons again need solid contact.
TEST_F(HitReactionTest, EnemyPartHitTable) {
  const HitCase cases[] = {
      {"weapon", false, {"Damage", "sumHit"}},
      {"weaponBaseP", false, {"DamageBase", "sumHit"}},
      {"skillP", false, {"Damage2", "sumHit"}},
      {"skillP", true, {"Damage2", "sumHit"}},
      {"trap", true, {}},  // only player 2 feels traps
      {"weapon", true, {}},
      {"weaponEnemy", false, {}},
      {"player", false, {}},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tag << (c.trigger ? " trigger" : " solid"));
    auto* part = fighterPart<EnemyManager, AnimationControllerEnemy>("UpperLeg_L");
    Collider& other = thing(c.tag);
    if (c.trigger)
      part->onTriggerBegin(other);
    else
      part->onContactBegin(other);
    EXPECT_EQ(notes->names(), c.messages);
    EXPECT_EQ(part->hurt, !c.messages.empty());
    scene.destroyImmediate(part->object().parent());
  }
}

// The two touches use different factors: the trap takes receiveDamage (1.5) and the skill takes
// receiveDamageSkill (3). Both are accepted because a part takes two hits before it ignores more,
// and only the skill reports sumHit.
TEST_F(HitReactionTest, PlayerTwoPartsFeelTrapsAndSkillFactorIsSeparate) {
  auto* part = fighterPart<EnemyManager, AnimationControllerEnemy>("Chest2");
  part->Player2 = true;
  part->receiveDamage = 1.5f;
  part->receiveDamageSkill = 3;
  part->onTriggerBegin(thing("trap"));
  part->onTriggerBegin(thing("skillP"));
  EXPECT_EQ(notes->names(), (Names{"DamageTrap", "Damage2", "sumHit"}));
  EXPECT_FLOAT_EQ(notes->factor("DamageTrap"), 1.5f);
  EXPECT_FLOAT_EQ(notes->factor("Damage2"), 3);
}

// The doubling is written back to receiveDamage, so it builds up across kinds of hit. The trap
// turns 1 into 2 and sends 2, then the weapon turns 2 into 4 and sends 4. Only the weapon hit adds
// sumHitHead, which goes out before the damage.
TEST_F(HitReactionTest, TrapOnThePlayersHeadDoublesButReportsNoHit) {
  auto* head = fighterPart<PlayerManager, AnimationController>("Head");
  head->onTriggerBegin(thing("trap"));
  EXPECT_EQ(notes->names(), (Names{"DamageTrap"}));
  EXPECT_FLOAT_EQ(notes->got[0].second, 2);
  EXPECT_FLOAT_EQ(head->receiveDamage, 2);
  head->onContactBegin(thing("weaponEnemy"));
  EXPECT_EQ(notes->names(), (Names{"DamageTrap", "sumHitHead", "Damage", "sumHit"}));
  EXPECT_FLOAT_EQ(notes->factor("Damage"), 4);
}

TEST_F(HitReactionTest, BeamHitSetsHurtEvenWhenLimitedAndKeepsTheHinge) {
  auto* part = fighterPart<EnemyManager, AnimationControllerEnemy>("Hip");
  part->takeDamge();
  EXPECT_EQ(notes->names(), (Names{"Damage2", "sumHit"}));
  EXPECT_TRUE(hinge->useLimits);
  part->takeDamge();
  // Hurt is cleared by hand so that the third call, which sends nothing, can be seen to set it
  // again.
  part->hurt = false;
  part->takeDamge();  // limited: no message, but hurt all the same
  EXPECT_TRUE(part->hurt);
  // Two accepted calls at two messages each make four; the third adds none.
  EXPECT_EQ(notes->got.size(), 4u);
}

// With pointDontBase set, a bare-body strike is dropped before it has any effect, for solid and
// trigger contact alike. The hit counter must stay at zero too, or blocked strikes would use up
// the part's two-hit allowance.
TEST_F(HitReactionTest, BareBodyStrikeOnAGuardedPartNeitherSoundsNorHurts) {
  auto* part = fighterPart<PlayerManager, AnimationController>("LowerArm_L");
  part->pointDontBase = true;
  part->nameSound = "punch";
  part->onContactBegin(thing("weaponBaseE"));
  part->onTriggerBegin(thing("weaponBaseE"));
  EXPECT_TRUE(notes->got.empty());
  EXPECT_FALSE(part->hurt);
  EXPECT_EQ(part->LimitAttack, 0);
}

// Hurt would normally run out on a timer, but the end of contact with the opposing weapon cuts it
// short. No step runs between the calls, so the flag and the hinge limits must change inside the
// handler itself.
TEST_F(HitReactionTest, WeaponLeavingThePartEndsTheHurtAtOnceAndStopsThePunchSound) {
  auto* part = fighterPart<PlayerManager, AnimationController>("Chest");
  Collider& blade = thing("weaponEnemy");
  part->onContactBegin(blade);
  part->onContactEnd(blade);
  EXPECT_FALSE(part->hurt);
  EXPECT_TRUE(hinge->useLimits);
  EXPECT_EQ(notes->names().back(), "offAudio");

  // From here on notes and hinge belong to this second fighter; the first one stays in the scene
  // untouched.
  auto* enemy = fighterPart<EnemyManager, AnimationControllerEnemy>("Chest");
  Collider& weapon = thing("weapon");
  enemy->onContactBegin(weapon);
  enemy->onContactEnd(thing("ground"));
  EXPECT_TRUE(enemy->hurt);  // only the opposing weapon ends it
  enemy->onContactEnd(weapon);
  EXPECT_FALSE(enemy->hurt);
}

// The test raises testJet by hand and follows the timer. At 2.6 s, inside the window from 2.5 to
// 3.5 s, the collider is off and a continuing ground contact keeps the state. Losing that contact
// ends it.
TEST_F(HitReactionTest, JetStateSwitchesTheCollider) {
  auto* part = fighterPart<PlayerManager, AnimationController>("LowerLeg_L");
  Collider* own = part->getComponent<Collider>();
  part->testJet = true;
  seconds(2.6f);
  EXPECT_FALSE(own->enabled());
  EXPECT_NEAR(part->timeJet, 2.6f, 0.03f);
  part->onContactStay(thing("ground"));
  EXPECT_TRUE(part->testJet);
  part->onContactEnd(thing("ground"));
  // The collider and the timer are given one frame to follow the cleared flag.
  steps(1);
  EXPECT_TRUE(own->enabled());
  EXPECT_FLOAT_EQ(part->timeJet, 0);
  part->onContactStay(thing("ground"));  // outside the 2.5..3.5 s window: never enters
  EXPECT_FALSE(part->testJet);
}

// ---- what both sides share, run on each ------------------------------------------------------

/// A player part and an enemy part: the other side's weapon, the side's reset and fling
/// strength, and its hinge-back field (named differently on the two sides).
struct PlayerSide {
  using Manager = PlayerManager;
  using Reaction = AnimationController;
  static constexpr const char* kOwnTag = "player";
  static constexpr const char* kWeapon = "weaponEnemy";
  static constexpr float kLimitReset = 0.5f;
  static constexpr float kFling = 10;
  // Returning a reference lets a shared test write the field without knowing which spelling this
  // side uses.
  static float& hingeBack(Reaction& r) { return r.TimeHingeBack; }
};
struct EnemySide {
  using Manager = EnemyManager;
  using Reaction = AnimationControllerEnemy;
  static constexpr const char* kOwnTag = "enemy";
  static constexpr const char* kWeapon = "weapon";
  static constexpr float kLimitReset = 1;
  static constexpr float kFling = 100;
  static float& hingeBack(Reaction& r) { return r.timeHingeBack; }
};

// S supplies the types and constants that differ between the sides. The base class depends on S,
// so typed tests must reach the fixture's members through this->.
template <class S>
class BothSidesHitReactionTest : public HitReactionTest {
 protected:
  typename S::Reaction* part(const char* name) {
    return fighterPart<typename S::Manager, typename S::Reaction>(name);
  }
};
// GoogleTest calls GetName for each type in the list, so results are labelled by side instead of
// by index.
struct SideName {
  template <class S>
  static std::string GetName(int) {
    return std::is_same_v<S, PlayerSide> ? "Player" : "Enemy";
  }
};
using Sides = ::testing::Types<PlayerSide, EnemySide>;
TYPED_TEST_SUITE(BothSidesHitReactionTest, Sides, SideName);

// The counter stops at 2, and only a touch refused at that limit starts the reset timer. For the
// player that is 0.5 s: 0.46 s after the refusal the counter still reads 2, and 0.06 s later, at
// 0.52 s, it is back to 0. The enemy's 1 s is bracketed in the same way.
TYPED_TEST(BothSidesHitReactionTest, AThirdTouchIsIgnoredAndArmsTheSidesReset) {
  using S = TypeParam;
  auto* part = this->part("LowerArm_R");
  Collider& weapon = this->thing(S::kWeapon);
  part->onContactBegin(weapon);
  part->onContactBegin(weapon);
  this->steps(100);  // no reset is armed by accepted hits, however long it waits
  part->onContactBegin(weapon);
  EXPECT_EQ(this->notes->names(), (Names{"Damage", "sumHit", "Damage", "sumHit"}));
  EXPECT_EQ(part->LimitAttack, 2);
  this->seconds(S::kLimitReset - 0.04f);
  EXPECT_EQ(part->LimitAttack, 2);
  part->onContactBegin(weapon);  // still inside the side's window: ignored (and arms again)
  EXPECT_EQ(this->notes->got.size(), 4u);
  // The refusal at the start of the window sets this moment. The second refusal just above must
  // not postpone it.
  this->seconds(0.06f);
  EXPECT_EQ(part->LimitAttack, 0);
  part->onContactBegin(weapon);
  EXPECT_EQ(this->notes->got.size(), 6u);
}

// Each hit doubles the stored factor before sending it, so 1.5 goes out as 3, then 6, then 12. A
// head hit makes three notes with the damage in the middle, which puts the factors at indexes 1, 4
// and 7.
TYPED_TEST(BothSidesHitReactionTest, HeadHitsDoubleTheStoredFactorAndCountAsHeadHits) {
  using S = TypeParam;
  auto* head = this->part("Head");
  head->receiveDamage = 1.5f;
  Collider& weapon = this->thing(S::kWeapon);
  head->onContactBegin(weapon);
  // The counter is cleared by hand because the third hit would otherwise be refused at the limit
  // of two.
  head->LimitAttack = 0;
  head->onContactBegin(weapon);
  head->LimitAttack = 0;
  head->onContactBegin(weapon);
  EXPECT_EQ(this->notes->names(), (Names{"sumHitHead", "Damage", "sumHit", "sumHitHead", "Damage",
                                         "sumHit", "sumHitHead", "Damage", "sumHit"}));
  EXPECT_FLOAT_EQ(this->notes->got[1].second, 3);
  EXPECT_FLOAT_EQ(this->notes->got[4].second, 6);
  EXPECT_FLOAT_EQ(this->notes->got[7].second, 12);
  // For the player type this branch is discarded at compile time, so the shared test asks for the
  // skill factor only on the enemy side.
  if constexpr (std::is_same_v<S, EnemySide>) {
    EXPECT_FLOAT_EQ(head->receiveDamageSkill, 1);  // skill factor untouched by weapon hits
  }
}

TYPED_TEST(BothSidesHitReactionTest, HurtStateLastsTheHingeBackTimeThenTheLimbIsLimitedAgain) {
  using S = TypeParam;
  auto* part = this->part("UpperLeg_R");
  // A value of its own shows that the duration is read from the field. The checks fall one step
  // after 0.56 s and then 0.06 s later, on either side of 0.6 s.
  S::hingeBack(*part) = 0.6f;
  part->onContactBegin(this->thing(S::kWeapon));
  this->steps(1);
  EXPECT_TRUE(this->anim->GetBool("hurt"));
  EXPECT_FALSE(this->hinge->useLimits);
  this->seconds(0.56f);
  EXPECT_TRUE(part->hurt);
  this->seconds(0.06f);
  EXPECT_FALSE(part->hurt);
  EXPECT_TRUE(this->hinge->useLimits);
  // The animator's copy of the flag is checked one frame after the part's own flag has dropped.
  this->steps(1);
  EXPECT_FALSE(this->anim->GetBool("hurt"));
}

// Alpha holds at 1 for the first second and then falls by a third per second. At 0.9 s it is still
// 1, at 2.5 s it is 1 - 1.5 / 3 = 0.5, and at 4.1 s the fade is over and it is 0. The red channel
// is checked to show that only alpha changes.
TYPED_TEST(BothSidesHitReactionTest, DeathFadeWaitsASecondThenFadesOverThree) {
  auto* part = this->part("Head");
  part->activelDis();
  this->seconds(0.9f);
  EXPECT_FLOAT_EQ(this->sprite->color.a, 1);
  this->seconds(1.6f);  // 1.5 s into the fade
  EXPECT_NEAR(this->sprite->color.a, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(this->sprite->color.r, 1);
  this->seconds(1.6f);
  EXPECT_FLOAT_EQ(this->sprite->color.a, 0);
}

// A frame copies destination into cloneDestination, and ExploreBody then throws the part towards
// it. The first half sets only the copy, which shows that a leftover copy without a destination
// flings nothing.
TYPED_TEST(BothSidesHitReactionTest, DestinationIsCopiedAndTheFlingNeedsIt) {
  using S = TypeParam;
  auto* part = this->part("Hip");
  part->object().tag = S::kOwnTag;
  // The death sequence clears the link first: the part is not flung (and keeps its tag).
  part->cloneDestination = this->scene.create("Stale");
  part->ExploreBody();
  EXPECT_EQ(part->rgb2->velocity(), (Vec2{0, 0}));
  EXPECT_EQ(part->object().tag, S::kOwnTag);

  Object* target = this->scene.create("Target");
  // The target lies ten units to the right at nearly the part's height, so the fling must have a
  // positive x.
  target->setPosition({10, 5});
  part->destination = target;
  this->steps(1);
  EXPECT_EQ(part->cloneDestination.get(), target);
  part->ExploreBody();
  Vec2 v = part->rgb2->velocity();
  EXPECT_GT(v.x, 0);  // toward the destination
  // The speed does not depend on how far away the target is: it is the side's strength times 100
  // times the frame time. At the same frame time an enemy part therefore leaves ten times as fast
  // as a player part.
  EXPECT_NEAR(v.length(), S::kFling * 100 * this->scene.time().delta(), 1e-3f);
  // An enemy's flung part no longer counts as a fighter's.
  std::string flungTag = std::is_same_v<S, EnemySide> ? "Untagged" : S::kOwnTag;
  EXPECT_EQ(part->object().tag, flungTag);
}

TEST_F(HitReactionTest, AHurtEnemyPartTimesItsHurtWithOneRoutine) {
  auto* part = fighterPart<EnemyManager, AnimationControllerEnemy>("UpperArm_L");
  seconds(1.1f);  // the fighter's own arrival routine is over
  // The baseline is taken once the arrival routine has ended, so any increase comes from the hurt
  // timer.
  size_t before = scene.runningRoutines();
  part->onContactBegin(thing("weapon"));
  // The part stays hurt through all these frames, and a timer started on each of them would pile
  // up. At most one routine above the baseline is allowed.
  for (int i = 0; i < 50; ++i) {
    steps(1);
    EXPECT_LE(scene.runningRoutines(), before + 1) << "frame " << i;
  }
  EXPECT_TRUE(part->hurt);
  seconds(0.2f);
  EXPECT_FALSE(part->hurt);
  EXPECT_EQ(scene.runningRoutines(), before);

  // A later hurt gets its full time again: no stale timer from the first one cuts it short.
  part->LimitAttack = 0;
  part->onContactBegin(thing("weapon"));
  // These two waits bracket the default hurt time of about one second: still hurt at 0.9 s, over
  // by 1.05 s.
  seconds(0.9f);
  EXPECT_TRUE(part->hurt);
  seconds(0.15f);
  EXPECT_FALSE(part->hurt);

  // A timer dropped unresumed (the part was switched off meanwhile) lets the next hurt start
  // its own.
  part->LimitAttack = 0;
  part->onContactBegin(thing("weapon"));
  steps(1);
  part->object().setActive(false);
  steps(1);
  part->object().setActive(true);
  // If the part still believed its dropped timer was running, no new one would start and hurt
  // would stay set beyond this wait.
  seconds(1.1f);
  EXPECT_FALSE(part->hurt);
}

}  // namespace
}  // namespace ragdoll_test
