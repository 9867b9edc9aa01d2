// The costume store's rules on the real costume assets: buying, the upgrade steps and their
// cap, equipping and taking off, the enemies' draw, and the costume table read at start.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/TextResources.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "fighters/EnemyManager.h"
#include "fighters/PlayerManager.h"
#include "progression/Coins.h"
#include "progression/ControllerSystemSkins.h"
#include "progression/Cotsume.h"
#include "progression/CotsumeController.h"
#include "progression/CotsumeControllerEnemy.h"
#include "progression/LoadCotsumeEx.h"
#include "progression/SkinUI.h"
#include "progression/StoredPrefs.h"
#include "save_folder.h"

namespace hb::testing {
namespace {

// Sets up a store scene around the loaded costume assets: SkinUI works on the selected costume,
// pays through the Coins wallet, shows the price and health widgets and dresses the
// CotsumeController. Tests change the asset objects directly through costume(), and since the
// store holds pointers to the same objects, it sees those changes at once.
class CostumeStoreTest : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    LoadResult r = assets.loadDir(std::string(HB_SOURCE_DIR) + "/data/assets");
    ASSERT_TRUE(r.ok()) << r.text();
    wallet = scene.create("Wallet")->addComponent<Coins>();
    Object* store = scene.create("Store");
    skins = store->addComponent<SkinUI>();
    skins->cotsume = assets.all<Cotsume>();
    skins->coins = wallet;
    skins->coinUpgrade = 200;
    price = scene.create("Price")->addComponent<Text>();
    skins->costBuy = price;
    bar = scene.create("HP")->addComponent<Slider>();
    skins->HP = bar;
    player = scene.create("PlayerTemplate")->addComponent<CotsumeController>();
    skins->controller = player;
    // The references are wired before this first frame, so components that start in it find them
    // set.
    frame();
  }

  void frame() { scene.frame(1.0f / 60); }
  /// Lets every count-up of the wallet end.
  void settle() {
    for (int i = 0; i < 40; ++i) frame();
  }
  // Writes the stored total directly instead of going through Add, so there is no count-up to wait
  // for.
  void giveCoins(int n) {
    StoredPrefs::AllCoins.set(prefs(), n);
    frame();
  }
  int walletNow() const { return StoredPrefs::AllCoins.get(prefs()); }
  Cotsume* costume(int id) const { return assets.get<Cotsume>(std::to_string(id)); }
  // Buying, upgrading and equipping act on the costume chosen here, so a test selects before it
  // calls them.
  void select(int id) {
    skins->idToCheck = id;
    skins->CheckViewCotsume();
  }
  /// Ids of the costumes marked worn, in store order.
  std::vector<int> worn() const {
    std::vector<int> ids;
    for (Cotsume* c : skins->cotsume)
      if (c->checkUse) ids.push_back(c->id);
    return ids;
  }
  /// The costume file read back: id -> (owned, worn, HP).
  std::map<int, std::tuple<bool, bool, int>> saved() const {
    std::map<int, std::tuple<bool, bool, int>> out;
    // Read from storage and not from the assets, so a test using this proves that the store really
    // wrote its change to disk.
    auto data = SaveSystem::LoadSkin(storage());
    EXPECT_TRUE(data.has_value());
    if (data)
      for (const auto& e : data->W) out[e.id] = {e.checkBuy, e.checkUse, e.HP};
    return out;
  }

  // Declared before the scene and so destroyed after it, because components in the scene hold
  // pointers to the costumes owned here.
  AssetRegistry assets;
  Scene scene{services_};
  Coins* wallet = nullptr;
  SkinUI* skins = nullptr;
  Text* price = nullptr;
  Slider* bar = nullptr;
  CotsumeController* player = nullptr;
};

// The increment is a tenth of the current health, rounded down: 250 gives 25, then 275 gives 27,
// and 302 is cut to the maximum of 300. An upgrade costs the full 200 coins even when the cap or
// the rounding swallows part or all of the increment, but a costume already at its maximum is
// refused without charge.
TEST_F(CostumeStoreTest, UpgradesAddATenthInWholePointsUpToTheMaximumAndCostEachTime) {
  Cotsume* c = costume(12);
  c->checkBuy = true;
  c->HP = 250;
  c->maxHPCotsume = 300;
  giveCoins(1000);
  select(12);

  skins->UpgradeCotsumeNew();
  settle();
  EXPECT_EQ(c->HP, 275);
  EXPECT_TRUE(log().contains("value HP level up: 25"));
  EXPECT_EQ(walletNow(), 800);
  EXPECT_EQ(bar->value, 275);
  EXPECT_EQ(bar->maxValue, 300);

  skins->UpgradeCotsumeNew();  // adds 27, capped
  settle();
  EXPECT_EQ(c->HP, 300);
  EXPECT_TRUE(log().contains("value HP level up: 27"));
  EXPECT_EQ(walletNow(), 600);

  // Lines from the two earlier upgrades would otherwise still be in the capture and make the check
  // for silence fail.
  log().clear();
  skins->UpgradeCotsumeNew();  // at the cap: refused, free, silent, still saved
  settle();
  EXPECT_EQ(c->HP, 300);
  EXPECT_EQ(walletNow(), 600);
  EXPECT_FALSE(log().contains("value HP level up"));
  EXPECT_EQ(std::get<2>(saved()[12]), 300);

  // Health 9: the upgrade costs its price and adds nothing.
  c->HP = 9;
  skins->UpgradeCotsumeNew();
  settle();
  EXPECT_EQ(c->HP, 9);
  EXPECT_EQ(walletNow(), 400);
  EXPECT_TRUE(log().contains("value HP level up: 0"));

  // The largest health a save can hold still gives the whole increment, capped.
  c->HP = 2000000000;
  // A tenth of 2000000000 is 200000000, and the sum of 2200000000 does not fit in an int, so the
  // cap must be applied without the addition wrapping to a negative health.
  c->maxHPCotsume = 2147483647;
  skins->UpgradeCotsumeNew();
  EXPECT_EQ(c->HP, 2147483647);
  EXPECT_TRUE(log().contains("value HP level up: 200000000"));
}

TEST_F(CostumeStoreTest, AnUpgradeTheWalletCannotPayIsRefused) {
  Cotsume* c = costume(5);
  c->checkBuy = true;
  int hp = c->HP;
  // One coin below the upgrade price of 200, the closest amount that must still be refused.
  giveCoins(199);
  select(5);
  skins->UpgradeCotsumeNew();
  settle();
  EXPECT_EQ(c->HP, hp);
  EXPECT_EQ(walletNow(), 199);
}

TEST_F(CostumeStoreTest, BuyingTakesThePriceOnceAndOnlyForCostumesBelowFifty) {
  Cotsume* ninja = costume(2);
  ASSERT_LT(ninja->levelUnlock, 50);
  giveCoins(ninja->cost - 1);
  select(2);
  EXPECT_EQ(price->text, std::to_string(ninja->cost));
  skins->BuyCotsumeNew();
  settle();
  EXPECT_TRUE(log().contains("You don't have enough money"));
  EXPECT_FALSE(ninja->checkBuy);
  EXPECT_EQ(walletNow(), ninja->cost - 1);

  // Enough for two purchases, so only the ownership check can stop the second press. One price
  // taken from twice the cost plus 5 leaves the cost plus 5.
  giveCoins(ninja->cost * 2 + 5);
  skins->BuyCotsumeNew();
  skins->BuyCotsumeNew();  // a second press the same frame: already owned, nothing more taken
  settle();
  EXPECT_TRUE(ninja->checkBuy);
  EXPECT_FALSE(ninja->checkUse);
  EXPECT_EQ(walletNow(), ninja->cost + 5);
  EXPECT_TRUE(std::get<0>(saved()[2]));

  // Gift costumes (above 50) and a costume at exactly 50 show no way to pay.
  Cotsume* gift = costume(20);
  ASSERT_GT(gift->levelUnlock, 50);
  select(20);
  EXPECT_EQ(price->text, "Daily Gift or IAP");
  // With a million coins, a refusal can only come from the unlock level and not from a lack of
  // money.
  giveCoins(1000000);
  skins->BuyCotsumeNew();
  Cotsume* fifty = costume(13);
  fifty->levelUnlock = 50;
  select(13);
  // The two limits differ at exactly 50: the label still shows the price, as the gift text is for
  // levels above 50, while buying needs a level below 50 and is refused.
  EXPECT_EQ(price->text, std::to_string(fifty->cost));
  skins->BuyCotsumeNew();
  settle();
  EXPECT_FALSE(gift->checkBuy);
  EXPECT_FALSE(fifty->checkBuy);
  EXPECT_EQ(walletNow(), 1000000);
}

// Exactly one costume is marked worn after each change, and the controller's costume follows the
// mark. Equipping 7 must therefore also clear the mark on 4, in memory and in the save file.
TEST_F(CostumeStoreTest, EquipAndTakeOffMoveTheWornCostumeAndTheBattleCostume) {
  costume(4)->checkBuy = true;
  costume(7)->checkBuy = true;
  select(4);
  skins->EquipCotsume();
  EXPECT_EQ(worn(), std::vector<int>{4});
  EXPECT_EQ(player->cotsume, costume(4));

  select(7);
  skins->EquipCotsume();
  EXPECT_TRUE(log().contains("Equip Cotsume 7"));
  EXPECT_EQ(worn(), std::vector<int>{7});
  EXPECT_EQ(player->cotsume, costume(7));
  EXPECT_TRUE(std::get<1>(saved()[7]));
  EXPECT_FALSE(std::get<1>(saved()[4]));

  // Equipping a costume not owned changes nothing: the player keeps wearing 7.
  select(9);
  skins->EquipCotsume();
  EXPECT_EQ(worn(), std::vector<int>{7});
  EXPECT_EQ(player->cotsume, costume(7));

  select(7);
  // Taking a costume off does not leave the player bare: costume 1 becomes the worn one and is
  // saved as such.
  skins->UnEquipCotsume();
  EXPECT_TRUE(log().contains("UnEquip Cotsume 7"));
  EXPECT_EQ(worn(), std::vector<int>{1});
  EXPECT_EQ(player->cotsume, costume(1));
  EXPECT_TRUE(std::get<1>(saved()[1]));
}

// A fresh enemy fighter with the given costume id, started.
struct EnemyDoll {
  // Wires the fighter completely before running a frame, because the costume is chosen and put on
  // when the components start. The head begins with another sprite and a tint, so a test can see
  // that dressing replaces the sprite and resets the colour.
  EnemyDoll(Scene& scene, ControllerSystemSkins* list, int id, float hp) {
    Object* o = scene.create("Enemy");
    enemy = o->addComponent<EnemyManager>();
    dress = o->addComponent<CotsumeControllerEnemy>();
    dress->ControllerSkins = list;
    dress->id = id;
    dress->HP = hp;
    head = scene.create("Head", o)->addComponent<SpriteRenderer>();
    head->sprite = "fighter_head";
    head->color = {1, 0.5f, 0.4f, 1};
    dress->Head = &head->object();
    scene.frame(1.0f / 60);
  }
  EnemyManager* enemy;
  CotsumeControllerEnemy* dress;
  SpriteRenderer* head;
};

// Covers the order of choice: a nonzero id picks that costume whether owned or not, id 0 draws
// among the owned ones, and with none owned the costume at index 52 is worn.
TEST_F(CostumeStoreTest, EnemiesWearTheirIdOrAnOwnedCostumeOrTheFiftyThird) {
  auto* list = scene.create("Skins")->addComponent<ControllerSystemSkins>();
  list->cotsume = assets.all<Cotsume>();
  ASSERT_GE(list->cotsume.size(), 53u);
  // Clears any ownership that came with the assets, so that the fallback and the later draw depend
  // on this test alone.
  for (Cotsume* c : list->cotsume) c->checkBuy = false;

  EnemyDoll byId(scene, list, 23, 140);
  EXPECT_EQ(byId.dress->cotsume, costume(23));
  EXPECT_EQ(byId.enemy->HP, 140);  // the match's health, not the costume's
  EXPECT_EQ(byId.head->sprite, costume(23)->Head);
  EXPECT_EQ(byId.head->color.r, 1);
  EXPECT_EQ(byId.head->color.g, 1);

  EnemyDoll nobody(scene, list, 0, 90);
  EXPECT_EQ(nobody.dress->cotsume, list->cotsume[52]);

  costume(2)->checkBuy = true;
  costume(9)->checkBuy = true;
  std::map<int, int> seen;
  for (int seed = 1; seed <= 40; ++seed) {
    // Seeded before the doll is built, since the draw happens in the frame that its constructor
    // runs. Fixed seeds make the 40 draws repeatable.
    scene.random().seed(seed);
    EnemyDoll e(scene, list, 0, 90);
    ASSERT_NE(e.dress->cotsume, nullptr);
    seen[e.dress->cotsume->id]++;
  }
  EXPECT_EQ(seen.size(), 2u);
  // An even draw gives about 20 of 40 to each costume. Asking for at least 9 allows for chance but
  // catches a draw that strongly favours one of them.
  EXPECT_GT(seen[2], 8);
  EXPECT_GT(seen[9], 8);

  // An id no costume has keeps the costume already set.
  Object* o = scene.create("Preset");
  auto* preset = o->addComponent<CotsumeControllerEnemy>();
  preset->ControllerSkins = list;
  preset->cotsume = costume(3);
  preset->id = 999;
  frame();
  EXPECT_EQ(preset->cotsume, costume(3));
}

// Healing is three tenths of the costume's health, rounded down: 250 gives 75, and 9 gives 2 from
// 2.7. The largest int checks that the calculation does not overflow on the way to 644245094.
TEST_F(CostumeStoreTest, TheWornCostumeGivesThePlayerItsHealthAndThirtyPercentToHeal) {
  struct Case {
    int hp;
    long long spell;
  } cases[] = {{250, 75}, {9, 2}, {2147483647, 644245094}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.hp);
    Cotsume c;
    c.HP = k.hp;
    c.Chest = "cotsume_05_chest";
    Object* o = scene.create("Player");
    auto* manager = o->addComponent<PlayerManager>();
    manager->slider = scene.create("Bar")->addComponent<Slider>();
    auto* dress = o->addComponent<CotsumeController>();
    dress->cotsume = &c;
    auto* chest = scene.create("Chest", o)->addComponent<SpriteRenderer>();
    chest->sprite = "fighter_chest";
    dress->Chest = &chest->object();
    frame();
    EXPECT_EQ(manager->maxHP, static_cast<float>(k.hp));
    EXPECT_EQ(manager->slider->maxValue, static_cast<float>(k.hp));
    // Compared at float precision: floats of this size are 64 apart, so the largest case expects
    // 644245120.
    EXPECT_EQ(manager->spellHP, static_cast<float>(k.spell));
    EXPECT_EQ(dress->HPCotsume, k.hp);
    EXPECT_EQ(chest->sprite, "cotsume_05_chest");
    // The controller points at the local costume, so its object has to be gone before c leaves
    // scope at the end of the round.
    scene.destroy(o);
    frame();
  }
}

// Spaces, tabs and carriage returns around a field are trimmed, and a number that is empty or
// malformed reads as 0 without losing the row. Row 14, with its empty name, and row 15, which
// lacks a closing newline, are dropped, so two rows remain.
TEST(CostumeTable, ReadsEachLineAfterTheHeaderLeniently) {
  auto rows = LoadCotsumeEx::parse(
      "id,name,HPbase,HPmax,cost,rate,levelunlock\n"
      "12,Lancer,200,400,1500,0.5,0\n"
      " 13 ,Odd, 7x ,\t300\r, 20,,60\r\n"
      "14,,1,1,1,1,1\n"
      "15,NoEnd,1,1,1,1,1");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].id, 12);
  EXPECT_EQ(rows[0].name, "Lancer");
  EXPECT_EQ(rows[0].HPbase, 200);
  EXPECT_EQ(rows[0].HPmax, 400);
  EXPECT_EQ(rows[0].cost, 1500);
  EXPECT_FLOAT_EQ(rows[0].rate, 0.5f);
  EXPECT_EQ(rows[0].levelunlock, 0);
  EXPECT_EQ(rows[1].id, 13);
  EXPECT_EQ(rows[1].HPbase, 0);  // "7x" does not read
  EXPECT_EQ(rows[1].HPmax, 300);
  EXPECT_EQ(rows[1].cost, 20);
  EXPECT_EQ(rows[1].rate, 0);
  EXPECT_EQ(rows[1].levelunlock, 60);
  EXPECT_TRUE(LoadCotsumeEx::parse("").empty());
  EXPECT_TRUE(LoadCotsumeEx::parse("header only\n").empty());
}

// Applying a row overwrites the name, price, rate, unlock level and maximum, but health is only
// ever raised to the base. This lets the table be applied again over saved progress: 150 becomes
// 200, while 330 stays.
TEST(CostumeTable, TheBaseHealthNeverTakesAwayAnUpgradedHealth) {
  Cotsume c;
  c.id = 12;
  CotsumeFrom row{12, "Lancer", 200, 400, 1500, 0.5f, 0};
  c.HP = 150;  // below the table's base: raised to it
  LoadCotsumeEx::apply(row, c);
  EXPECT_EQ(c.HP, 200);
  EXPECT_EQ(c.nameCotsume, "Lancer");
  EXPECT_EQ(c.maxHPCotsume, 400);
  EXPECT_EQ(c.cost, 1500);
  EXPECT_FLOAT_EQ(c.rateLuckySpin, 0.5f);
  EXPECT_EQ(c.levelUnlock, 0);
  c.HP = 330;  // upgraded and saved: kept
  LoadCotsumeEx::apply(row, c);
  EXPECT_EQ(c.HP, 330);
  row.HPmax = 300;  // even a lowered maximum leaves it
  LoadCotsumeEx::apply(row, c);
  EXPECT_EQ(c.HP, 330);
}

// Guards the data that other code relies on: at least 53 rows, no repeated id, and a maximum above
// the base, so that every costume has room for upgrades.
TEST(CostumeTable, TheShippedTableNamesEveryCostumeWithARisingPriceAndHealth) {
  auto text = TextResources().load("CotsumesDataNew");
  ASSERT_TRUE(text.has_value());
  auto rows = LoadCotsumeEx::parse(*text);
  ASSERT_GE(rows.size(), 53u);
  std::set<int> ids;
  // Starting at -1 lets the first costume be free and still pass the strict comparison.
  int lastCost = -1, lastHP = 0;
  for (const CotsumeFrom& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_TRUE(ids.insert(r.id).second);
    EXPECT_GT(r.HPmax, r.HPbase);
    // Rows at level 50 or above are left out of the comparison and do not update the last values,
    // so they may stand anywhere in the table. Among the rest the price must strictly rise, while
    // base health may stay level but not drop.
    if (r.levelunlock < 50) {
      EXPECT_GT(r.cost, lastCost);
      EXPECT_GE(r.HPbase, lastHP);
      lastCost = r.cost;
      lastHP = r.HPbase;
    }
  }
}

}  // namespace
}  // namespace hb::testing
