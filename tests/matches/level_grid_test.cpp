// The level grid of the shipped game scene: tier locks, star bookkeeping, next-level marks,
// the page arrows, the revival inside a level and the count of cleared levels.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "fighters/AI.h"
#include "fighters/EnemyManager.h"
#include "fighters/PlayerManager.h"
#include "matches/CheckPhase.h"
#include "matches/LevelMatchSetup.h"
#include "matches/Local.h"
#include "matches/SystemDamage.h"
#include "matches/game_scene_fixture.h"
#include "progression/Quest.h"
#include "progression/SaveSystem.h"
#include "progression/StoredPrefs.h"
#include "progression/Weapon.h"

namespace hb::testing {
namespace {

class LevelGrid : public GameSceneTest {
 protected:
  CheckPhase* page(int tier) const { return keeper()->page(tier)->getComponent<CheckPhase>(); }

  /// Gives the nine levels of `tier` `total` stars between them, as stored results.
  void giveStars(int tier, int total) {
    // Fills the levels in order, three stars each until the total runs out: 13 gives 3, 3, 3, 3, 1
    // and then zeros. Nine levels hold 27 at most, so a larger total is cut to that.
    for (int i = 0; i < 9; ++i) {
      Phase* p = level(tier * 9 + i + 1);
      p->IsStar = std::min(3, std::max(0, total - 3 * i));
      p->Save();
    }
  }

  std::string face(int n) const { return level(n)->Me->sprite; }
};

// The condition is set on page 0 and its effect is read on page 1, whose first level is number 10.
// The cases sit on both sides of the boundary: 13 of 14 stays shut, 14 of 14 opens, and 28 cannot
// be reached with 27 stars.
TEST_F(LevelGrid, ATierOpensOnceThePageBeforeItHoldsItsConditionAndAboveTwentySevenNever) {
  struct Case {
    int condition, stars;
    bool open;
  } cases[] = {{14, 13, false}, {14, 14, true}, {27, 27, true}, {28, 27, false}};
  frames(2);
  for (const Case& c : cases) {
    page(0)->conditionStar = c.condition;
    giveStars(0, c.stars);
    keeper()->Intermediate();
    frames(3);
    SCOPED_TRACE(::testing::Message() << c.stars << " stars of " << c.condition);
    EXPECT_EQ(page(1)->activeUnlock, c.open);
    Phase* first = level(10);
    EXPECT_EQ(first->checkUnlock, c.open);
    EXPECT_EQ(first->getComponent<Button>()->interactable, c.open);
    // Comparing two booleans checks both directions: the locked picture must be there when the
    // tier is shut and must be gone when it is open.
    EXPECT_EQ(face(10) == "ui_level_locked", !c.open);
    // The page counts what it holds: "13 / 14".
    EXPECT_EQ(page(0)->sumStar, c.stars);
    keeper()->OnBeginner();
    frames(1);
  }
}

TEST_F(LevelGrid, AWorseReplayLeavesTheStoredStarsTheButtonAndTheFile) {
  level(1)->IsStar = 3;
  level(1)->Save();
  // Won again at a fifth of the health: one star.
  Local* match = clearLevel(1, 0.2f);
  ASSERT_NE(match, nullptr);
  // The match keeps its own result of one star, while the button and the file below keep the
  // better three.
  EXPECT_EQ(match->sumStar, 1);
  EXPECT_EQ(level(1)->IsStar, 3);
  // Read back from storage, so the check covers what was written and not just the button in
  // memory. The array counts from 0, so Star[0] is level 1.
  auto file = SaveSystem::loadStar(storage());
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Star[0], 3);

  menu()->ChoiceLevel();
  frames(3);
  EXPECT_EQ(face(1), "ui_level_cleared");
  EXPECT_EQ(level(1)->star3->sprite, "ui_star");
}

TEST_F(LevelGrid, AFirstClearStoresTheStarsAndMarksTheNextLevel) {
  // The data folder starts empty, so no level has stars and the first one carries the next mark.
  frames(3);
  EXPECT_EQ(face(1), "ui_level_next");
  EXPECT_EQ(face(2), "ui_level_open");

  ASSERT_NE(clearLevel(1), nullptr);
  EXPECT_EQ(level(1)->IsStar, 3);
  auto file = SaveSystem::loadStar(storage());
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Star[0], 3);

  menu()->ChoiceLevel();
  frames(3);
  EXPECT_TRUE(level(2)->checkNext);
  EXPECT_FALSE(level(3)->checkNext);
  EXPECT_EQ(face(1), "ui_level_cleared");
  EXPECT_EQ(face(2), "ui_level_next");
  EXPECT_EQ(face(3), "ui_level_open");
}

TEST_F(LevelGrid, TheArrowsTurnThePagesAndDoNothingPastTheEnds) {
  frames(2);
  // Each page has its own pair of arrows, so the button is looked up beneath the page being shown.
  auto arrow = [&](int tier, const char* name) {
    return keeper()->page(tier)->find(name)->getComponent<Button>();
  };
  tap(arrow(0, "ArrowLeft"));
  EXPECT_EQ(keeper()->shownTier(), 0);
  // Four taps walk through all five pages; tap() runs a frame itself, so the shown tier can be
  // read straight afterwards.
  for (int tier = 0; tier < 4; ++tier) {
    tap(arrow(tier, "ArrowRight"));
    EXPECT_EQ(keeper()->shownTier(), tier + 1);
  }
  tap(arrow(4, "ArrowRight"));
  EXPECT_EQ(keeper()->shownTier(), 4);
  tap(arrow(4, "ArrowLeft"));
  EXPECT_EQ(keeper()->shownTier(), 3);
  // One page shown at a time, its dot at full opacity.
  for (int tier = 0; tier < 5; ++tier)
    EXPECT_EQ(keeper()->page(tier)->activeSelf(), tier == 3) << tier;
  // Dots are numbered from 1 and tiers from 0, so dot4 belongs to tier 3; dot1 shows the dimmed
  // opacity of a page that is not shown.
  EXPECT_FLOAT_EQ(keeper()->dot4->color.a, 1);
  EXPECT_FLOAT_EQ(keeper()->dot1->color.a, 0.47f);
}

TEST_F(LevelGrid, ARevivalPlacesANewFighterThatBlastsCountsAPowerAndIsEveryEnemysTarget) {
  std::string why;
  Local* match = startLevelMatch(*scene, 1, &why);
  ASSERT_NE(match, nullptr) << why;
  seconds(6);  // the first enemy is in
  // Without an enemy in the match, the target loop near the end could pass without checking
  // anything.
  ASSERT_FALSE(match->object().getComponentsInChildren<EnemyManager>().empty());
  // After the revival this pointer is only compared as an address, so the test does not depend on
  // the old fighter still existing.
  PlayerManager* first = match->playerManager.get();
  ASSERT_NE(first, nullptr);
  Quest* powers = assets->get<Quest>("power");
  int before = powers->number;

  level(1)->RivivalPlayer();
  frames(1);
  EXPECT_EQ(powers->number, before + 1);
  EXPECT_TRUE(match->secondchange);
  PlayerManager* revived = match->playerManager.get();
  ASSERT_NE(revived, nullptr);
  EXPECT_NE(revived, first);
  EXPECT_TRUE(revived->object().isDescendantOf(match->played.get()));
  for (AI* ai : match->object().getComponentsInChildren<AI>())
    EXPECT_EQ(ai->target.get(), &revived->object());
  EXPECT_TRUE(SystemDamage::instance->knockBack);
}

TEST_F(LevelGrid, AVictoryStoresTheClearedLevelsAndGrantsTheLevelWeapons) {
  // Two levels are stored as won by hand, so clearing level 3 brings the count to three, exactly
  // the machete's threshold.
  level(1)->IsStar = 2;
  level(1)->Save();
  level(2)->IsStar = 1;
  level(2)->Save();
  Weapon* machete = assets->get<Weapon>("09");  // granted at three cleared levels
  // Checks the game data the test relies on, so a changed threshold or an already owned weapon
  // stops it here and not at a misleading later line.
  ASSERT_EQ(machete->levelUnlock, 3);
  ASSERT_FALSE(machete->checkBuy);
  EXPECT_FALSE(StoredPrefs::level.exists(prefs()));

  ASSERT_NE(clearLevel(3), nullptr);
  EXPECT_EQ(StoredPrefs::level.get(prefs()), 3);
  EXPECT_TRUE(log->contains("Number map Clear :3"));
  EXPECT_EQ(log->count("Number map Clear :"), 1);  // once, though every victory frame asks
  EXPECT_TRUE(machete->checkBuy);
  auto weapons = SaveSystem::LoadWeapon(storage());
  ASSERT_TRUE(weapons);
  bool saved = false;
  // An entry may have no id, so that is tested before the comparison.
  for (const auto& w : weapons->W)
    if (w.id && *w.id == "09") saved = w.checkBuy;
  EXPECT_TRUE(saved);
}

}  // namespace
}  // namespace hb::testing
