// The costume store of the shipped game scene, used as a player would: open it from the level
// grid, pick a costume, buy it, upgrade it, wear it, go back and fight in it; then start the
// game again and find it still worn with its raised health.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Object.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "fighters/EnemyManager.h"
#include "matches/game_scene_fixture.h"
#include "progression/ButtonSkinUI.h"
#include "progression/Cotsume.h"
#include "progression/CotsumeController.h"
#include "progression/SkinUI.h"
#include "progression/StoredPrefs.h"

namespace hb::testing {
namespace {

// Every helper searches the scene again on each call and stores no pointer, so the same calls work
// on both sides of restart(). Lookups go by path below the UI object or by costume id, never by
// position in a list.
class CostumeStoreScenario : public GameSceneTest {
 protected:
  Object* at(std::string_view path) const {
    Object* ui = scene->findByName("UI");
    return ui ? ui->find(path) : nullptr;
  }
  Button* button(std::string_view path) const {
    Object* o = at(path);
    return o ? o->getComponent<Button>() : nullptr;
  }
  SkinUI* store() const { return find<SkinUI>(); }
  Cotsume* costume(int id) const {
    // The scene must hold a SkinUI with no null entry in its costume list, since neither is
    // checked here. An unknown id gives null.
    for (Cotsume* c : store()->cotsume)
      if (c->id == id) return c;
    return nullptr;
  }
  Button* slot(int id) const {
    // Null references are skipped, and the Button returned sits on the same object as the matching
    // ButtonSkinUI.
    for (const Ref<ButtonSkinUI>& b : store()->buttonSkinUI)
      if (b && b->idCotsume == id) return b->getComponent<Button>();
    return nullptr;
  }
  static std::string spriteOf(const Object& fighter, std::string_view part) {
    Object* o = fighter.find(part);
    // A missing part and a part without a renderer both give an empty string, so the caller's
    // comparison fails with a message instead of dereferencing null.
    auto* r = o ? o->getComponent<SpriteRenderer>() : nullptr;
    return r ? r->sprite : "";
  }
};

TEST_F(CostumeStoreScenario, BuyUpgradeWearFightAndKeepItAfterARestart) {
  // The wallet has to cover the price and one upgrade together; the later balance checks subtract
  // both from this 5000.
  StoredPrefs::AllCoins.set(prefs(), 5000);
  frames(2);
  Object* grid = at("Menus/MainScreen");
  Object* screen = at("Menus/CostumeScreen");
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->activeInHierarchy());

  tap(button("Menus/MainScreen/TopBar/CostumesBtn"));
  EXPECT_TRUE(screen->activeInHierarchy());
  EXPECT_FALSE(grid->activeInHierarchy());
  EXPECT_EQ(store()->buttonSkinUI.size(), 53u);

  Cotsume* viking = costume(6);
  ASSERT_NE(viking, nullptr);
  tap(slot(6));
  EXPECT_EQ(at("Menus/CostumeScreen/Preview/Name")->getComponent<Text>()->text, "Viking");
  EXPECT_EQ(at("Menus/CostumeScreen/Preview/Doll/Chest")->getComponent<Image>()->sprite,
            viking->Chest);
  ASSERT_TRUE(at("Menus/CostumeScreen/Preview/BuyCotsume")->activeInHierarchy());

  tap(button("Menus/CostumeScreen/Preview/BuyCotsume/Buy"));
  seconds(1);
  EXPECT_TRUE(viking->checkBuy);
  EXPECT_EQ(StoredPrefs::AllCoins.get(prefs()), 5000 - viking->cost);
  EXPECT_TRUE(at("Menus/CostumeScreen/Preview/UpgradeCotsume")->activeInHierarchy());

  // Read before the upgrade, which changes HP on this same costume object; read afterwards, the
  // expected raise would be counted on top of itself.
  int base = viking->HP;
  tap(button("Menus/CostumeScreen/Preview/UpgradeCotsume/Upgrade"));
  tap(button("Menus/CostumeScreen/Preview/UpgradeCotsume/Equip"));
  seconds(1);
  // Integer division drops the fraction: a base of 125 gives 125 + 12 = 137.
  int upgraded = base + base / 10;
  EXPECT_EQ(viking->HP, upgraded);
  EXPECT_TRUE(viking->checkUse);
  EXPECT_FALSE(costume(1)->checkUse);
  EXPECT_EQ(StoredPrefs::AllCoins.get(prefs()), 5000 - viking->cost - store()->coinUpgrade);
  EXPECT_TRUE(at("Menus/CostumeScreen/Preview/UpgradeCotsume/UnEquip")->activeInHierarchy());

  tap(button("Menus/CostumeScreen/TopBar/Back"));
  EXPECT_FALSE(screen->activeInHierarchy());
  EXPECT_TRUE(grid->activeInHierarchy());

  // Level 1, from its button: the player fights in the Viking costume with its health.
  tap(level(1)->getComponent<Button>());
  frames(2);
  Local* match = find<Local>();
  ASSERT_NE(match, nullptr);
  PlayerManager* player = match->playerManager.get();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->maxHP, upgraded);
  EXPECT_EQ(player->HP, upgraded);
  // Multiplying comes first: 137 * 30 / 100 is 41, whereas 30 / 100 on its own would be 0 in
  // integers.
  EXPECT_EQ(player->spellHP, upgraded * 30 / 100);
  ASSERT_NE(player->slider.get(), nullptr);
  EXPECT_EQ(player->slider->maxValue, upgraded);
  EXPECT_EQ(spriteOf(player->object(), "Head"), viking->Head);
  EXPECT_EQ(spriteOf(player->object(), "LowerLeg_L"), viking->LowerLeg_L);

  // The enemies wear the level's costumes.
  std::set<std::string> heads;
  // Each id in skinsE must exist in the store's costume list, because the result is dereferenced
  // at once.
  for (int id : match->skinsE) heads.insert(costume(id)->Head);
  seconds(8);
  int dressed = 0;
  for (EnemyManager* e : scene->findObjectsOfType<EnemyManager>()) {
    EXPECT_TRUE(heads.count(spriteOf(e->object(), "Head"))) << spriteOf(e->object(), "Head");
    ++dressed;
  }
  // Without this check the loop above would pass when no enemy had appeared in the eight seconds.
  EXPECT_GT(dressed, 0);

  // The deaths are reported directly, one for each enemy the map has, so the end of the match does
  // not depend on how the fight goes.
  for (int i = 0; i < match->numberEnemysMapHave; ++i) match->death();
  seconds(1.5f);
  int stars = level(1)->IsStar;
  EXPECT_GT(stars, 0);

  restart();
  frames(2);
  // Fetched anew, as the earlier pointers belong to the run before the restart. The raise must be
  // kept exactly once: a base of 100 comes back as 110, neither 100 nor 121.
  Cotsume* again = costume(6);
  EXPECT_TRUE(again->checkBuy);
  EXPECT_TRUE(again->checkUse);
  EXPECT_EQ(again->HP, upgraded);
  EXPECT_EQ(level(1)->IsStar, stars);
  tap(level(1)->getComponent<Button>());
  frames(2);
  match = find<Local>();
  ASSERT_NE(match, nullptr);
  EXPECT_EQ(match->playerManager->maxHP, upgraded);
  EXPECT_EQ(spriteOf(match->playerManager->object(), "Chest"), again->Chest);
}

}  // namespace
}  // namespace hb::testing
