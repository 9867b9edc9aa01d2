/*
 * Follows weapons from the catalogue into fighters' hands and back out: arming at the start, the
 * button that throws and picks, enemy overrides, timed drops and the catalogue's own selection. A
 * test builds a fighter, adds the missing body parts and an arming component, and finishes the
 * wiring before the first frame, in which that component places a weapon; the weapon arms itself
 * one frame later. Reach is real physics here, so a pickup must lie inside the fighter's sensor
 * for a frame or two before a press can take it. Throws and removals also need a frame to
 * complete.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "matches/ControllerPvP.h"
#include "matches/LocalForPVP.h"
#include "matches/SetSkillController.h"
#include "progression/Quest.h"
#include "weapon_fixture.h"
#include "weapons/CloneWeaponController.h"
#include "weapons/CreateWeaponE.h"
#include "weapons/DropWeaponController.h"
#include "weapons/PickWeapon.h"
#include "weapons/PickWeaponP2.h"

namespace {

using namespace hb;
using hb::test::WeaponFixture;

class WeaponPickupTest : public WeaponFixture {
 protected:
  // The four body parts an arming component can place a weapon on; `handRight` carries the second
  // copy of a two-handed weapon.
  struct Slots {
    Object* head;
    Object* hand;
    Object* handRight;
    Object* leg;
  };

  /// The head, right hand and leg of a fighter made by the fixture (whose hand is its own).
  Slots slotsOf(const Fighter& f) {
    // The new limbs take the root's tag and layer, so a weapon placed on one belongs to the same
    // side as the fighter. Each call creates three more limbs, so call it once per fighter.
    const char* tag = f.root->tag.c_str();
    int layer = f.root->layer;
    return {limb(f.root, "Head", tag, layer, f.root->position() + Vec2{0, 1}), f.hand,
            limb(f.root, "HandRight", tag, layer, f.root->position() + Vec2{0.6f, 0}),
            limb(f.root, "Leg", tag, layer, f.root->position() + Vec2{0, -0.8f})};
  }

  // Works for any component with these five fields, which covers both players' pickers and the
  // enemy's armer. The default catalogue is filled on its first use, so records added after that
  // are not in it; a test may still swap `weaponManager` before the first frame.
  template <class Armer>
  Armer* armer(const Fighter& f, Slots s) {
    auto* a = f.root->addComponent<Armer>();
    a->weaponManager = catalogue();
    a->head = s.head;
    a->hand = s.hand;
    a->handRight = s.handRight;
    a->leg = s.leg;
    return a;
  }

  /// A pickup of `rec` lying at `at`, as a landed throw leaves it.
  Object* pickup(Weapon* rec, Vec2 at) {
    // With no parent the sword counts as loose. Its body goes only when the frame ends, so callers
    // run frames before relying on the pickup; the colliders turn into triggers at once, which
    // keeps it from pushing the fighter it lies on.
    WeaponController* wc = sword(rec, nullptr, at);
    scene.destroy(wc->object().getComponent<RigidBody>());  // at the end of the frame
    for (Collider* c : wc->object().getComponents<Collider>()) c->isTrigger = true;
    return &wc->object();
  }

  Button* button(const char* name) { return scene.create(name)->addComponent<Button>(); }
};

// ---- placing -------------------------------------------------------------------------------

struct SlotCase {
  int equipSlots;
  const char* parent;  // "" for unattached
};

// Values 0, 1 and 2 stand for head, hand and leg; 3 matches none of them, and the weapon is still
// created, tagged and scaled, but hangs under nothing.
TEST_F(WeaponPickupTest, TheRecordsSlotPicksTheBodyPartAndItsPlacementIsApplied) {
  const SlotCase cases[] = {{2, "Leg"}, {0, "Head"}, {1, "Hand"}, {3, ""}};
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.equipSlots);
    Weapon* rec = records[1].get();
    // Marks the record as equipped, so the picker takes "07" instead of falling back to "01".
    rec->checkUse = true;
    rec->equipSlots = static_cast<EquipmentSlot>(c.equipSlots);
    rec->position = {0.1f, -0.2f, 0};
    rec->rotation = {0, 0, 30};
    rec->Scale = {0.5f, 0.5f, 1};
    Fighter f = player();
    auto* picker = armer<PickWeapon>(f, slotsOf(f));
    frame();
    std::vector<WeaponController*> all = scene.findObjectsOfType<WeaponController>();
    ASSERT_EQ(all.size(), 1u);
    Object& placed = all.front()->object();
    EXPECT_EQ(placed.parent() ? placed.parent()->name : std::string(), c.parent);
    EXPECT_EQ(placed.tag, "weapon");
    EXPECT_EQ(placed.layer, 8);
    EXPECT_FLOAT_EQ(placed.localPosition().y, -0.2f);
    EXPECT_FLOAT_EQ(placed.localRotation(), 30);
    EXPECT_FLOAT_EQ(placed.localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(all.front()->DamageWeapon, 12);
    // The picker holds what sits among the fighter's parts: an unattached weapon is not held.
    EXPECT_EQ(static_cast<bool>(picker->weaponController), c.parent[0] != '\0');
    // An unattached weapon is not destroyed with the fighter, and one left over would break the
    // count of exactly one in a later pass.
    if (!placed.parent()) scene.destroyImmediate(&placed);
    scene.destroyImmediate(f.root);
  }
}

struct DefaultCase {
  bool player2;
  bool hasDefault;    // the catalogue has an item "01"
  const char* armed;  // "" for unarmed
};

// The list puts "07" ahead of "01", which separates the two rules: the player looks for the id and
// gets "01" from second place, while player two takes whatever comes first. Without "01" the
// player stays unarmed even though the list is not empty.
TEST_F(WeaponPickupTest, WithNothingEquippedThePlayerTakes01AndPlayerTwoTheFirstItem) {
  const DefaultCase cases[] = {{false, true, "01"}, {true, true, "07"}, {false, false, ""}};
  for (const DefaultCase& c : cases) {
    SCOPED_TRACE(std::string(c.player2 ? "player 2" : "player") + (c.hasDefault ? "" : " no 01"));
    auto* list = scene.create("Catalogue")->addComponent<WeaponManager>();
    list->weaponItem = {records[1].get()};
    if (c.hasDefault) list->weaponItem.push_back(records[0].get());
    Fighter f = c.player2 ? enemy() : player();
    Slots s = slotsOf(f);
    Ref<WeaponController> held;
    if (c.player2) {
      auto* p = armer<PickWeaponP2>(f, s);
      // Replaces the shared catalogue that `armer` put in; this must happen before the first
      // frame, when the choice is made.
      p->weaponManager = list;
      frame(2);  // the placed weapon arms itself on the next frame
      held = p->weaponController;
    } else {
      auto* p = armer<PickWeapon>(f, s);
      p->weaponManager = list;
      frame(2);  // the placed weapon arms itself on the next frame
      held = p->weaponController;
    }
    EXPECT_EQ(held ? held->id : std::string(), c.armed);
    if (held) {
      EXPECT_EQ(held->object().tag, c.player2 ? "weaponEnemy" : "weapon");
      EXPECT_EQ(held->object().layer, c.player2 ? 10 : 8);
      EXPECT_EQ(held->object().parent(), f.hand);
    }
    scene.destroyImmediate(f.root);
    scene.destroyImmediate(&list->object());
  }
}

TEST_F(WeaponPickupTest, ATwoHandedWeaponHasASecondCopyUnderTheRightHandThatGoesWithTheThrow) {
  auto tree = std::make_unique<Object>("Clone");
  tree->addComponent<RigidBody>();
  tree->addComponent<BoxCollider>()->size = {0.1f, 0.5f};
  scene.addTemplate("Clone", std::move(tree));
  Weapon* rec = records[1].get();
  rec->checkUse = true;
  rec->checkTwoHands = true;
  // Names the template for the second copy, which is why "Clone" is added to the scene before the
  // fighter is armed.
  rec->weaponPrefabClone = "Clone";
  rec->position2 = {0, -0.1f, 0};
  Fighter f = player();
  Slots s = slotsOf(f);
  auto* picker = armer<PickWeapon>(f, s);
  frame();
  ASSERT_TRUE(picker->weaponController);
  Ref<CloneWeaponController> second = picker->weaponController->rightHands;
  ASSERT_TRUE(second);
  EXPECT_EQ(second->object().parent(), s.handRight);
  EXPECT_EQ(second->object().tag, "weapon");
  EXPECT_EQ(second->object().layer, 8);
  EXPECT_FLOAT_EQ(second->object().localPosition().y, -0.1f);
  // Only the main weapon is thrown by this call, yet the copy in the right hand has to disappear
  // with it, or the fighter would keep half a weapon.
  picker->setThrow();
  frame();
  EXPECT_FALSE(second);
  EXPECT_FALSE(picker->weaponController);
}

// ---- the throw/pick button -----------------------------------------------------------------

TEST_F(WeaponPickupTest, OnePressThrowsTheNextPressNearAPickupPicksItUp) {
  Quest pickups;
  Fighter f = player();
  auto* picker = armer<PickWeapon>(f, slotsOf(f));
  picker->quest = &pickups;
  picker->text = scene.create("Label")->addComponent<Text>();
  auto* set = scene.create("Controls")->addComponent<SetSkillController>();
  set->skill = button("Skill");
  set->thowAndPick = button("ThrowPick");
  picker->setJoy = set;
  frame(2);
  ASSERT_TRUE(picker->weaponController);
  EXPECT_EQ(picker->weaponController->id, "01");

  set->thowAndPick->invoke();  // throws; the pick step still sees the weapon and stops
  EXPECT_EQ(picker->text->text, "Pick");
  EXPECT_TRUE(log.contains("don't see any weapon close!"));
  runSeconds(1.5f);  // the thrown copy falls out of reach
  EXPECT_FALSE(picker->weaponController);
  // A throw is no pickup, so the quest's count stays at 0 until the second press.
  EXPECT_EQ(pickups.number, 0);
  set->skill->invoke();
  EXPECT_EQ(log.count("don't have weapon"), 1);

  // The reference goes empty when the object is destroyed, which lets the end of the test see that
  // the pickup was taken away.
  Ref<Object> lying(pickup(records[1].get(), f.root->position()));
  frame(2);
  EXPECT_TRUE(picker->checkWeapon);
  EXPECT_EQ(picker->idItem, "07");
  // The picker now holds a new weapon made from the record whose id it read, "07". The one on the
  // ground is still there after the press, with `destroyweapon` carrying the order to remove it
  // until the next reach contact.
  set->thowAndPick->invoke();
  EXPECT_EQ(picker->text->text, "Throw");
  ASSERT_TRUE(picker->weaponController);
  EXPECT_EQ(picker->weapon, records[1].get());
  EXPECT_EQ(pickups.number, 1);
  frame(2);  // the next reach contact takes the pickup away
  EXPECT_EQ(picker->weaponController->id, "07");
  EXPECT_FALSE(lying);
  EXPECT_FALSE(picker->destroyweapon);
}

// A fighter that throws and presses again while the falling copy still passes through its
// reach takes the same weapon back.
TEST_F(WeaponPickupTest, APressWhileTheThrownCopyFallsThroughTheReachTakesItBack) {
  Fighter f = player();
  auto* picker = armer<PickWeapon>(f, slotsOf(f));
  picker->text = scene.create("Label")->addComponent<Text>();
  auto* set = scene.create("Controls")->addComponent<SetSkillController>();
  set->thowAndPick = button("ThrowPick");
  picker->setJoy = set;
  frame(2);
  ASSERT_TRUE(picker->weaponController);
  set->thowAndPick->invoke();
  // The throw takes effect at once for the button but the old weapon leaves the hand only when the
  // frame is over.
  frame();
  ASSERT_FALSE(picker->weaponController);
  int falling = 0;
  // Waits for the moment the copy enters the reach instead of a fixed time, since the press must
  // come while it is still passing through. Sixty frames, one second, bound the wait.
  while (!picker->checkWeapon && falling < 60) {
    frame();
    ++falling;
  }
  ASSERT_TRUE(picker->checkWeapon) << "the falling copy never reached the picker";
  frame(2);  // the reach reads the weapon's id while it stays in touch (one physics step)
  EXPECT_EQ(picker->idItem, "01");
  EXPECT_NEAR(f.root->position().x, 0, 1e-4) << "the copy knocked its thrower about";
  set->thowAndPick->invoke();
  EXPECT_EQ(picker->text->text, "Throw");
  frame(2);
  ASSERT_TRUE(picker->weaponController);
  EXPECT_EQ(picker->weaponController->id, "01");
}

TEST_F(WeaponPickupTest, APickupInATwoPlayerMatchHidesTheDropMarkersAndEmptyHandsCannotThrow) {
  // Set before `player()` so that the fighter is created under the two-player match, whose markers
  // the pickup has to hide.
  match = scene.create("PVP");
  auto* pvp = match->addComponent<LocalForPVP>();
  pvp->VFX1 = scene.create("Marker1");
  pvp->VFX2 = scene.create("Marker2");
  Fighter f = player();
  auto* picker = armer<PickWeapon>(f, slotsOf(f));
  frame(2);
  picker->setThrow();
  runSeconds(1.5f);
  // The log must hold one refusal in all, so this throw is refused and the first one was not. No
  // label or buttons are wired here; the picker's methods are called directly and have to cope
  // with that.
  picker->setThrow();  // nothing left to throw
  EXPECT_EQ(log.count("don't have weapon"), 1);
  pickup(records[1].get(), f.root->position());
  frame(2);
  picker->pickUpWeapon();
  EXPECT_TRUE(picker->weaponController);
  EXPECT_FALSE(pvp->VFX1->activeSelf());
  EXPECT_FALSE(pvp->VFX2->activeSelf());
}

// ---- what both pickers share, run on each ----------------------------------------------------

/// Player 1's and player 2's pickers on the two-player battle screen: the fighter each arms,
/// its own buttons, and the tag and layer its weapons get.
struct PlayerPicker {
  using Picker = PickWeapon;
  static constexpr const char* kTag = "weapon";
  static constexpr int kLayer = 8;
  static Button* skill(ControllerPvP& s) { return s.P1Skill.get(); }
  static Button* throwPick(ControllerPvP& s) { return s.P1Thow.get(); }
  static Button* othersThrowPick(ControllerPvP& s) { return s.P2Thow.get(); }
};
struct PlayerTwoPicker {
  using Picker = PickWeaponP2;
  static constexpr const char* kTag = "weaponEnemy";
  static constexpr int kLayer = 10;
  static Button* skill(ControllerPvP& s) { return s.P2Skill.get(); }
  static Button* throwPick(ControllerPvP& s) { return s.P2Thow.get(); }
  static Button* othersThrowPick(ControllerPvP& s) { return s.P1Thow.get(); }
};

template <class S>
class BothPickersTest : public WeaponPickupTest {};
// Gives the two runs readable names in the test report in place of the indices the library would
// use.
struct PickerName {
  template <class S>
  static std::string GetName(int) {
    return std::is_same_v<S, PlayerPicker> ? "Player" : "PlayerTwo";
  }
};
using Pickers = ::testing::Types<PlayerPicker, PlayerTwoPicker>;
TYPED_TEST_SUITE(BothPickersTest, Pickers, PickerName);

// One body serves both sides, with `S` supplying the buttons, tag and layer. Members of the base
// need `this->`, because the base class depends on the type parameter.
TYPED_TEST(BothPickersTest, TheSidesButtonsThrowAndPickAndTheReachFollowsThePickup) {
  using S = TypeParam;
  Scene& scene = this->scene;
  auto* screen = scene.create("PVPScreen")->addComponent<ControllerPvP>();
  screen->P1Skill = this->button("P1Skill");
  screen->P1Thow = this->button("P1Thow");
  screen->P2Skill = this->button("P2Skill");
  screen->P2Thow = this->button("P2Thow");
  Quest pickups;
  auto f = std::is_same_v<S, PlayerPicker> ? this->player() : this->enemy();
  auto* picker = this->template armer<typename S::Picker>(f, this->slotsOf(f));
  // `if constexpr` drops the assignment when compiling for player two, so that picker never gets
  // the quest and the count expected at the end is 0 for it and 1 for the player.
  if constexpr (std::is_same_v<S, PlayerPicker>) picker->quest = &pickups;
  picker->text = scene.create("Label")->addComponent<Text>();
  this->frame(2);  // found the screen by itself and armed with "01"
  ASSERT_TRUE(picker->weaponController);
  EXPECT_EQ(picker->PVP.get(), screen);

  S::othersThrowPick(*screen)->invoke();  // the other player's button is not this picker's
  EXPECT_TRUE(picker->weaponController);
  S::throwPick(*screen)->invoke();
  EXPECT_EQ(picker->text->text, "Pick");
  this->runSeconds(1.5f);  // the thrown copy falls out of reach
  EXPECT_FALSE(picker->weaponController);
  S::skill(*screen)->invoke();
  EXPECT_EQ(this->log.count("don't have weapon"), 1);

  Ref<Object> lying(this->pickup(this->records[1].get(), f.root->position()));
  this->frame(2);
  EXPECT_TRUE(picker->checkWeapon);
  EXPECT_EQ(picker->idItem, "07");
  // Stepping away from the pickup takes it out of reach: a press then picks nothing.
  f.root->setPosition({8, 0});
  // Eight units is far beyond the sensor's radius of 0.7; the frames let physics report that the
  // contact has ended, which clears `checkWeapon`.
  this->frame(2);
  EXPECT_FALSE(picker->checkWeapon);
  S::throwPick(*screen)->invoke();
  EXPECT_FALSE(picker->weaponController);
  EXPECT_EQ(picker->text->text, "Pick");

  f.root->setPosition({0, 0});
  this->frame(2);
  ASSERT_TRUE(picker->checkWeapon);
  S::throwPick(*screen)->invoke();
  EXPECT_EQ(picker->text->text, "Throw");
  ASSERT_TRUE(picker->weaponController);
  EXPECT_EQ(picker->weapon, this->records[1].get());
  EXPECT_EQ(picker->weaponController->object().tag, S::kTag);
  EXPECT_EQ(picker->weaponController->object().layer, S::kLayer);
  EXPECT_EQ(pickups.number, (std::is_same_v<S, PlayerPicker> ? 1 : 0));
  this->frame(2);  // the next reach contact takes the pickup away
  EXPECT_FALSE(lying);
  EXPECT_FALSE(picker->destroyweapon);
}

// ---- enemies -------------------------------------------------------------------------------

struct OverrideCase {
  int base, skill;
  float damage, skillDamage;
};

// An override of 0 leaves the record's number alone. With base 25 and skill 0 the weapon deals 25
// and keeps skill damage 20; with 0 and 40 it keeps 12 and gets 40.
TEST_F(WeaponPickupTest, AnEnemysDamageOverridesHoldEveryFrameAndItsWeaponTurnsSolidAfterASecond) {
  const OverrideCase cases[] = {{25, 0, 25, 20}, {0, 40, 12, 40}};
  for (const OverrideCase& c : cases) {
    SCOPED_TRACE(c.base);
    Fighter f = enemy();
    auto* e = armer<CreateWeaponE>(f, slotsOf(f));
    e->idItem = "07";
    e->damageWeaponBase = c.base;
    e->damageWeaponSkill = c.skill;
    frame();
    ASSERT_TRUE(e->weaponController);
    WeaponController* wc = e->weaponController.get();
    EXPECT_EQ(e->weapon, records[1].get());
    EXPECT_EQ(wc->object().tag, "weaponEnemy");
    EXPECT_TRUE(wc->allCol.front()->isTrigger);
    // With the arming frame this makes 52 frames, about 0.87 seconds, so the weapon is still a
    // trigger. Another 18 give 70 frames, about 1.17 seconds, and it has turned solid.
    runSeconds(0.85f);
    EXPECT_TRUE(wc->allCol.front()->isTrigger);
    runSeconds(0.3f);
    EXPECT_FALSE(wc->allCol.front()->isTrigger);
    EXPECT_FLOAT_EQ(wc->DamageWeapon, c.damage);  // whatever the record says
    EXPECT_FLOAT_EQ(wc->DamageSkill, c.skillDamage);
    EXPECT_FLOAT_EQ(em->trueDamage, c.damage);
    scene.destroyImmediate(f.root);
  }
}

struct TemplateRecordCase {
  const char* idItem;
  bool templateRecord;
  const char* armed;
};

// The record set on the component is only a fallback: "zz" matches no item, so "07" is used, while
// "01" is found in the catalogue and wins over it. With neither a match nor a record the enemy
// stays unarmed.
TEST_F(WeaponPickupTest, AnEnemyWhoseIdNamesNoItemIsArmedWithItsTemplatesRecord) {
  const TemplateRecordCase cases[] = {
      {"", true, "07"}, {"zz", true, "07"}, {"01", true, "01"}, {"", false, ""}};
  for (const TemplateRecordCase& c : cases) {
    SCOPED_TRACE(std::string("'") + c.idItem + "'");
    Fighter f = enemy();
    auto* e = armer<CreateWeaponE>(f, slotsOf(f));
    e->idItem = c.idItem;
    if (c.templateRecord) e->weapon = records[1].get();
    // The first frame places the weapon and the second lets it arm, which is when its `id` is
    // filled in for the comparison below.
    frame(2);
    EXPECT_EQ(e->weaponController ? e->weaponController->id : std::string(), c.armed);
    scene.destroyImmediate(f.root);
  }
}

// ---- drops and the catalogue ---------------------------------------------------------------

TEST_F(WeaponPickupTest, TheDropPointDropsAWeaponEveryTenSeconds) {
  Object* arena = scene.create("Arena");
  Object* point = scene.create("DropPoint");
  point->setPosition({2, 5});
  auto* drop = scene.create("Drops")->addComponent<DropWeaponController>();
  drop->parent = arena;
  drop->trans = point;
  // A list of one leaves no doubt about which template is dropped.
  drop->weapon = {swordTemplate};
  auto dropped = [&] { return arena->getComponentsInChildren<WeaponController>().size(); };
  // 594 frames are 9.9 seconds, with nothing dropped yet; 12 more pass the ten-second mark. The
  // next pair of waits does the same around the second drop, with one weapon at 19.8 seconds and
  // two by 20.
  runSeconds(9.9f);
  EXPECT_EQ(dropped(), 0u);
  runSeconds(0.2f);
  ASSERT_EQ(dropped(), 1u);
  Object& first = arena->getComponentsInChildren<WeaponController>().front()->object();
  EXPECT_EQ(first.tag, "unweapon");
  EXPECT_EQ(first.layer, 12);
  EXPECT_EQ(first.getComponent<RigidBody>()->bodyType, RigidBody::BodyType::Dynamic);
  // The body is free to fall, so only x is compared with the drop point.
  EXPECT_NEAR(first.position().x, 2, 0.01f);
  runSeconds(9.7f);
  EXPECT_EQ(dropped(), 1u);
  runSeconds(0.2f);
  EXPECT_EQ(dropped(), 2u);
}

TEST_F(WeaponPickupTest, TheCatalogueClampsItsLevelAndSelectsForThePicker) {
  WeaponManager* list = catalogue();
  list->level = 50;
  Fighter f = player();
  auto* picker = armer<PickWeapon>(f, slotsOf(f));
  list->weapon = picker;
  frame();
  // The catalogue holds two items here, and a level of 50 comes down to 2 on the first frame.
  EXPECT_EQ(list->level, 2);

  records[0]->checkUse = true;
  records[1]->checkUse = true;
  list->activeWeapon();
  EXPECT_EQ(picker->weapon, records[1].get());  // the last equipped item
  // `test` goes by the picker's id and not by what is equipped: both records are marked as in use,
  // yet "01" is chosen.
  picker->idItem = "01";
  list->test();
  EXPECT_EQ(picker->weapon, records[0].get());

  // Only this record is bought, so each `test1` call adds one entry, two after two calls, and the
  // picker moves from "01" back to "07".
  records[1]->checkBuy = true;
  list->test1();
  list->test1();
  EXPECT_EQ(list->testWeapon.size(), 2u);  // never cleared: duplicates pile up
  EXPECT_EQ(picker->weapon, records[1].get());
}

}  // namespace
