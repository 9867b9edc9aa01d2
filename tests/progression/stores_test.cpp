// The weapon and power stores of the shipped game scene, pressed as a player presses them:
// prices and the wallet, level and video unlocks, the gift labels, upgrades, equipping, the
// coin-video button, and what a restart keeps.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "matches/game_scene_fixture.h"
#include "progression/ButtonPowUI.h"
#include "progression/ButtonStoreUI.h"
#include "progression/Coins.h"
#include "progression/InfoStoreUI.h"
#include "progression/Power.h"
#include "progression/PowerUI.h"
#include "progression/StoreUI.h"
#include "progression/StoredPrefs.h"
#include "progression/Weapon.h"
#include "progression/WeaponStoreUI.h"
#include "progression/dataID.h"

namespace hb::testing {
namespace {

class Stores : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    frames(2);
  }
  WeaponStoreUI* weapons() const { return find<WeaponStoreUI>(); }
  PowerUI* powers() const { return find<PowerUI>(); }
  Coins* wallet() const { return find<Coins>(); }
  StoreUI* tabs() const { return find<StoreUI>(); }
  InfoStoreUI* panel() const { return weapons()->Info.get(); }

  void setWallet(int coins) {
    StoredPrefs::AllCoins.set(prefs(), coins);
    frames(1);
  }
  /// Opens the store from the grid's button, on the weapons or the powers tab.
  void open(const char* button) {
    tap(scene->findByName(button)->getComponent<Button>());
    frames(1);
    ASSERT_TRUE(tabs()->object().activeInHierarchy());
  }
  /// Taps the slot of weapon `id` (scrolled into view by the arrow keys' grid helper).
  void select(const std::string& id) {
    auto slots = weapons()->slotsOf(id);
    ASSERT_EQ(slots.size(), 1u) << id;
    slots[0]->getComponent<Button>()->invoke();
    frames(1);
  }
  Button* panelButton(const char* path) {
    return tabs()->weapon->find(path)->getComponent<Button>();
  }
  std::string buyLabel() { return panel()->buttonUPText->text; }
  bool logged(const std::string& line) const { return log->contains(line); }
};

TEST_F(Stores, PowerTabShowsFreezeFirstAndBuysUntilTheWalletRunsOut) {
  open("PowersBtn");
  PowerUI* p = powers();
  ASSERT_TRUE(tabs()->power->activeInHierarchy());
  EXPECT_FALSE(tabs()->weapon->activeInHierarchy());
  EXPECT_EQ(p->idCheck, "03");
  EXPECT_EQ(p->namePow->text, "Freeze");
  EXPECT_EQ(p->numberPow->text, "3");
  EXPECT_EQ(p->costPow->text, std::to_string(p->power[2]->cost));
  EXPECT_EQ(p->imagePow->sprite, "power_freeze");
  ASSERT_EQ(p->buttonPowUI.size(), 4u);
  EXPECT_EQ(p->buttonPowUI[0]->image->sprite, "power_heal");

  // At 200 a heal, 450 coins buy two and the third press cannot; a press during the first
  // one's count-up is judged by what the wallet will hold.
  p->power[0]->cost = 200;
  setWallet(450);
  for (const auto& slot : p->buttonPowUI)
    if (slot->idPow == "01") tap(slot->getComponent<Button>());
  EXPECT_EQ(p->namePow->text, "Heal");
  Power* heal = p->power[0];
  heal->amount = heal->maxAmount;  // at the lucky spin's bound: buying still adds
  tap(p->Buy.get());
  tap(p->Buy.get());
  tap(p->Buy.get());
  seconds(1);
  EXPECT_EQ(heal->amount, heal->maxAmount + 2);
  EXPECT_EQ(p->numberPow->text, std::to_string(heal->maxAmount + 2));
  EXPECT_EQ(StoredPrefs::AllCoins.get(prefs()), 50);
  EXPECT_TRUE(logged("You don't have enough money"));

  restart();
  frames(2);
  EXPECT_EQ(find<PowerUI>()->power[0]->amount, 12);
  EXPECT_EQ(StoredPrefs::AllCoins.get(prefs()), 50);
}

TEST_F(Stores, WeaponStoreOpensOnTheKatanaAndSellsAtThePriceExactly) {
  open("StoreBtn");
  EXPECT_TRUE(tabs()->weapon->activeInHierarchy());
  EXPECT_EQ(weapons()->idToCheck, "44");
  EXPECT_EQ(panel()->nameItem->text, "Katana");
  EXPECT_EQ(buyLabel(), "1500");
  EXPECT_EQ(weapons()->ButtonStoreUI.size(), 44u);

  select("02");  // the short axe: 500 coins
  EXPECT_EQ(weapons()->dataButtonBuy->id, "02");
  EXPECT_EQ(panel()->imageItem->sprite, "weapon_02");
  EXPECT_EQ(buyLabel(), "500");
  EXPECT_EQ(panel()->levelUnlock->text, "Level 1");
  setWallet(499);
  tap(panelButton("Info/Buy"));
  seconds(1);
  EXPECT_TRUE(logged("You don't have enough money"));
  EXPECT_FALSE(weapons()->find("02")->checkBuy);
  EXPECT_EQ(StoredPrefs::AllCoins.get(prefs()), 499);

  setWallet(500);
  tap(panelButton("Info/Buy"));
  seconds(1);
  EXPECT_TRUE(weapons()->find("02")->checkBuy);
  EXPECT_EQ(StoredPrefs::AllCoins.get(prefs()), 0);
  // Owned: the upgrade group and the equip button replace the buy button.
  EXPECT_FALSE(panelButton("Info/Buy")->object().activeSelf());
  EXPECT_TRUE(panelButton("Info/Upgrade/Equip")->isActiveAndEnabled());
  tap(panelButton("Info/Upgrade/Equip"));
  EXPECT_TRUE(weapons()->find("02")->checkUse);
  EXPECT_FALSE(weapons()->find("01")->checkUse);
  EXPECT_TRUE(weapons()->slotsOf("02")[0]->BorderChoice->activeSelf());
  frames(1);
  EXPECT_TRUE(panelButton("Info/Upgrade/Unequip")->isActiveAndEnabled());

  restart();
  frames(2);
  EXPECT_TRUE(find<WeaponStoreUI>()->find("02")->checkBuy);
  EXPECT_TRUE(find<WeaponStoreUI>()->find("02")->checkUse);
}

TEST_F(Stores, UnlockLinesAndLabelsByKind) {
  struct Case {
    std::string id;
    int levelUnlock;
    std::string line, label;
  } cases[] = {
      {"05", 5, "Level 5", "Can't Buy"},
      {"23", 60, "Gift From IAP", "Can't Buy"},
      {"42", 60, "Daily Gift on 15th", "Can't Buy"},
      {"11", 60, "Daily Gift on 7th", "Can't Buy"},
      {"26", 60, "Daily Gift on 10th", "Can't Buy"},
      {"03", 60, "Daily Gift on 2th", "Can't Buy"},
      {"30", 60, "From View Video", "0 / 3"},
      {"06", 50, "Level 50", "Can't Buy"},
  };
  open("StoreBtn");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    weapons()->slotsOf(c.id)[0]->levelUnlock = c.levelUnlock;
    select(c.id);
    EXPECT_EQ(panel()->levelUnlock->text, c.line);
    EXPECT_EQ(buyLabel(), c.label);
  }
}

TEST_F(Stores, ClearedLevelsGrantLevelWeaponsUpToFortyNine) {
  WeaponStoreUI* s = weapons();
  s->find("05")->levelUnlock = 5;
  s->find("06")->levelUnlock = 49;
  s->find("07")->levelUnlock = 50;
  StoredPrefs::level.set(prefs(), 4);
  s->CheckWeaponByLevel();
  EXPECT_FALSE(s->find("05")->checkBuy);
  StoredPrefs::level.set(prefs(), 5);
  s->CheckWeaponByLevel();
  EXPECT_TRUE(s->find("05")->checkBuy);
  EXPECT_TRUE(s->slotsOf("05")[0]->checkBuy);
  EXPECT_FALSE(s->find("06")->checkBuy);
  StoredPrefs::level.set(prefs(), 50);
  s->CheckWeaponByLevel();
  EXPECT_TRUE(s->find("06")->checkBuy);
  EXPECT_FALSE(s->find("07")->checkBuy);
}

TEST_F(Stores, StoreVideosCountTowardVideoWeapons) {
  // One store video counted in an earlier session.
  StoredPrefs::CountVideo.set(prefs(), 1);
  restart();
  frames(2);
  WeaponStoreUI* s = weapons();
  Weapon* staff = s->find("30");   // asks for 3 videos
  s->find("35")->videoUnlock = 1;  // one video never unlocks
  open("StoreBtn");
  select("30");
  EXPECT_EQ(buyLabel(), "1 / 3");
  s->CompleteMethod(false);
  EXPECT_EQ(s->SumVideo, 1);
  s->CompleteMethod(true);
  EXPECT_FALSE(staff->checkBuy);
  EXPECT_EQ(buyLabel(), "2 / 3");
  s->CompleteMethod(true);
  EXPECT_TRUE(staff->checkBuy);
  EXPECT_EQ(StoredPrefs::CountVideo.get(prefs()), 3);
  EXPECT_FALSE(s->find("35")->checkBuy);
  // Without a video to show, pressing buy on a video weapon does nothing.
  select("33");
  tap(panelButton("Info/Buy"));
  EXPECT_EQ(s->SumVideo, 3);
  EXPECT_FALSE(s->find("33")->checkBuy);
}

TEST_F(Stores, UpgradesRaiseDamageWithoutBoundAndSkillToItsMaximum) {
  WeaponStoreUI* s = weapons();
  setWallet(1000);
  open("StoreBtn");
  Weapon* w = s->find("04");
  w->checkBuy = true;
  w->damage = 19;
  w->maxdamage = 20;
  w->skillDamage = 55;
  w->maxskillDamage = 60;
  select("04");
  tap(panelButton("Info/Upgrade/UpgradeBtn"));
  seconds(1);
  EXPECT_FLOAT_EQ(w->damage, 22);
  EXPECT_FLOAT_EQ(w->skillDamage, 60);
  EXPECT_EQ(StoredPrefs::AllCoins.get(prefs()), 850);
  // Both at or past their maximum: no more upgrades.
  tap(panelButton("Info/Upgrade/UpgradeBtn"));
  seconds(1);
  EXPECT_FLOAT_EQ(w->damage, 22);
  EXPECT_EQ(StoredPrefs::AllCoins.get(prefs()), 850);
  // A skill of 9 gains nothing (10 % truncated), the damage still 3, past its maximum.
  w->skillDamage = 9;
  tap(panelButton("Info/Upgrade/UpgradeBtn"));
  seconds(1);
  EXPECT_FLOAT_EQ(w->damage, 25);
  EXPECT_FLOAT_EQ(w->skillDamage, 9);
  EXPECT_TRUE(logged("10% weapon :0"));
  EXPECT_FLOAT_EQ(s->slotsOf("04")[0]->damage, 25);
}

TEST_F(Stores, EquippingNeedsOwnershipAndTheWoodenSwordStaysWhenUnequipped) {
  WeaponStoreUI* s = weapons();
  open("StoreBtn");
  select("44");
  // Not owned: no equip button, and equipping from code changes nothing.
  frames(1);
  EXPECT_FALSE(panelButton("Info/Upgrade/Equip")->isActiveAndEnabled());
  s->EquipWeapon();
  EXPECT_FALSE(s->find("44")->checkUse);
  EXPECT_TRUE(s->find("01")->checkUse);

  select("01");
  frames(1);
  tap(panelButton("Info/Upgrade/Unequip"));
  EXPECT_TRUE(s->find("01")->checkUse);
  EXPECT_TRUE(panel()->checkuse);
  frames(1);
  EXPECT_TRUE(panelButton("Info/Upgrade/Unequip")->isActiveAndEnabled());
}

TEST_F(Stores, CoinVideoButtonDimsAtTheDailyLimitAndTheBackButtonReturnsToTheGrid) {
  open("StoreBtn");
  Object* video = tabs()->video.get();
  StoredPrefs::videoStore.set(prefs(), 4);
  frames(1);
  EXPECT_TRUE(video->getComponent<Button>()->interactable);
  StoredPrefs::videoStore.set(prefs(), 5);
  frames(1);
  EXPECT_FALSE(video->getComponent<Button>()->interactable);
  EXPECT_FLOAT_EQ(video->getComponent<Image>()->color.a, 0.5f);

  tap(scene->findByName("Back")->getComponent<Button>());
  EXPECT_FALSE(tabs()->object().activeInHierarchy());
  EXPECT_TRUE(keeper()->object().activeInHierarchy());
}

TEST_F(Stores, ArrowKeysMoveTheSelectionAndScrollTheGrid) {
  open("StoreBtn");
  select("01");
  auto* in = InputSystem::of(*scene);
  auto press = [&](Key k) {
    in->push(InputEvent::keyEvent(k, true));
    frames(1);
    in->push(InputEvent::keyEvent(k, false));
    frames(1);
  };
  press(Key::Right);
  EXPECT_EQ(weapons()->idToCheck, "02");
  for (int i = 0; i < 10; ++i) press(Key::Down);
  EXPECT_EQ(weapons()->idToCheck, "42");  // the last row: 41 to 44, second column
  EXPECT_EQ(panel()->nameItem->text, weapons()->find("42")->nameWeapon);
  auto* view = tabs()->weapon->find("Grid")->getComponent<ScrollView>();
  EXPECT_GT(view->scrollOffset.y, 0);
}

}  // namespace
}  // namespace hb::testing
