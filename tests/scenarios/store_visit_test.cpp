// The economy as the bots play it on the shipped scene: the bot wins Beginner 1, the victory's
// coins are paid, it goes to the store through the grid's button, buys and equips a weapon with
// the store's buttons, and Beginner 2 starts with that weapon in the player's hand. A restart
// keeps the purchase, the wallet and the equipped weapon.
#include <gtest/gtest.h>

#include "bot/CampaignBot.h"
#include "bot/PlayerBot.h"
#include "engine/core/Object.h"
#include "matches/MatchLog.h"
#include "matches/game_scene_fixture.h"
#include "progression/StoredPrefs.h"
#include "progression/Weapon.h"
#include "progression/WeaponStoreUI.h"
#include "weapons/PickWeapon.h"
#include "weapons/WeaponController.h"

namespace hb::testing {
namespace {

TEST_F(GameSceneTest, TheBotWinsBuysAndEquipsAWeaponInTheStoreAndTakesItIntoTheNextLevel) {
  // Enough saved coins for the flip-flop (300) once Beginner 1 has paid.
  StoredPrefs::AllCoins.set(prefs(), 280);
  Object* bots = scene->create("Bots");
  bots->addComponent<PlayerBot>();
  CampaignBot* menus = bots->addComponent<CampaignBot>();
  menus->stopAfter = 2;
  MatchLog* matches = find<MatchLog>();
  ASSERT_NE(matches, nullptr);

  // Until the second match runs with its player armed.
  std::string held;
  for (int i = 0; i < 60 * 60 * 6 && held.empty(); ++i) {
    frames(1);
    if (matches->entries.size() != 1) continue;
    Local* match = find<Local>();
    if (!match || !match->object().activeInHierarchy() || levelNumberOf(*match) != 2) continue;
    if (PlayerManager* p = match->playerManager.get())
      if (auto* pick = p->object().getComponent<PickWeapon>(); pick && pick->weaponController)
        held = pick->weaponController->id;
  }
  ASSERT_EQ(matches->entries.size(), 1u);
  EXPECT_EQ(matches->entries[0].level, 1);
  EXPECT_EQ(matches->entries[0].result, "victory");
  EXPECT_EQ(matches->entries[0].weapon, "01");
  int paid = matches->entries[0].coins;
  EXPECT_GT(paid, 20);

  WeaponStoreUI* store = find<WeaponStoreUI>();
  Weapon* bought = store->find("04");
  EXPECT_TRUE(bought->checkBuy);
  EXPECT_TRUE(bought->checkUse);
  EXPECT_FALSE(store->find("01")->checkUse);
  EXPECT_EQ(menus->weaponsBought, 1);
  EXPECT_EQ(menus->coinsSpent, 300);
  EXPECT_EQ(held, "04");
  seconds(1);
  EXPECT_EQ(StoredPrefs::AllCoins.get(prefs()), 280 + paid - 300);

  restart();
  frames(2);
  store = find<WeaponStoreUI>();
  EXPECT_TRUE(store->find("04")->checkBuy);
  EXPECT_TRUE(store->find("04")->checkUse);
  EXPECT_EQ(StoredPrefs::AllCoins.get(prefs()), 280 + paid - 300);
  EXPECT_TRUE(level(1)->checkClear);
  // The next match started from the grid arms the player with it.
  Local* match = startLevelMatch(*scene, 2, nullptr);
  ASSERT_NE(match, nullptr);
  frames(3);
  auto* pick = match->playerManager->object().getComponent<PickWeapon>();
  ASSERT_TRUE(pick && pick->weaponController);
  EXPECT_EQ(pick->weaponController->id, "04");
}

}  // namespace
}  // namespace hb::testing
