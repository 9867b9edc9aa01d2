// From a fresh data folder the bots play the game as it opens: the campaign bot taps Beginner
// 1 on the grid, Next on its victory face, and the player bot fights both levels. What a
// person would then see and keep: the victory face drawn inside the screen, the coins of both
// matches in the wallet, the stars in the star file, the next level open, the cleared count
// stored, and the same grid after the program starts again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bot/CampaignBot.h"
#include "bot/PlayerBot.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "matches/MatchLog.h"
#include "matches/game_scene_fixture.h"
#include "progression/SaveSystem.h"
#include "progression/StoredPrefs.h"

namespace hb::testing {
namespace {

/// What the grid shows of one level button.
struct ButtonLook {
  int stars;
  bool cleared, open;
  std::string face;
  std::vector<std::string> starPictures;  // "" for a hidden one
  bool operator==(const ButtonLook&) const = default;
};

class CampaignBotRun : public GameSceneTest {
 protected:
  std::vector<ButtonLook> grid() const {
    std::vector<ButtonLook> out;
    for (int n = 1; n <= 45; ++n) {
      Phase* p = level(n);
      ButtonLook b{p->IsStar, p->checkClear, p->checkUnlock, p->Me->sprite, {}};
      for (const Ref<Image>* s : {&p->star1, &p->star2, &p->star3})
        b.starPictures.push_back((*s)->object().activeSelf() ? (*s)->sprite : "");
      out.push_back(b);
    }
    return out;
  }
};

TEST_F(CampaignBotRun, TheBotsClearBeginnerOneAndTwoFromTheGridAndARestartShowsTheSameGrid) {
  Object* bots = scene->create("Bots");
  bots->addComponent<PlayerBot>();
  bots->addComponent<CampaignBot>()->stopAfter = 2;
  MatchLog* matches = find<MatchLog>();
  ASSERT_NE(matches, nullptr);
  for (int i = 0; i < 60 * 60 * 8 && !(matches->entries.size() == 2 && matches->sinceLast > 2); ++i)
    frames(1);
  ASSERT_EQ(matches->entries.size(), 2u);
  const auto& first = matches->entries[0];
  const auto& second = matches->entries[1];
  EXPECT_EQ(first.level, 1);
  EXPECT_EQ(first.result, "victory");
  EXPECT_EQ(second.level, 2);
  EXPECT_EQ(second.result, "victory");
  EXPECT_GE(first.stars, 1);
  EXPECT_GE(second.stars, 1);
  EXPECT_GT(first.coins, 0);
  EXPECT_GT(second.coins, 0);

  // The victory face stands inside the screen, every text of it with a size and a value.
  ASSERT_TRUE(hud()->win->activeInHierarchy());
  Canvas* canvas = menu()->getComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  Rect screen = canvas->canvasRect(canvas->screenSize().x, canvas->screenSize().y);
  int texts = 0;
  for (Text* t : hud()->win->getComponentsInChildren<Text>()) {
    Rect r = RectTransform::layoutOf(t->object()).rect;
    SCOPED_TRACE(t->object().path());
    EXPECT_GT(r.w, 0);
    EXPECT_GT(r.h, 0);
    EXPECT_GE(r.x, screen.x);
    EXPECT_GE(r.y, screen.y);
    EXPECT_LE(r.x + r.w, screen.x + screen.w);
    EXPECT_LE(r.y + r.h, screen.y + screen.h);
    EXPECT_FALSE(t->text.empty());
    ++texts;
  }
  EXPECT_GE(texts, 8);
  EXPECT_EQ(hud()->VCoins->text, std::to_string(second.coins));

  // The player leaves for the grid: the button pays the second match's coins.
  tap(hud()->VBtnHome.get());
  seconds(1);
  EXPECT_EQ(StoredPrefs::AllCoins.get(prefs()), first.coins + second.coins);
  auto stars = SaveSystem::loadStar(storage());
  ASSERT_TRUE(stars);
  ASSERT_GE(stars->Star.size(), 3u);
  EXPECT_EQ(stars->Star[0], first.stars);
  EXPECT_EQ(stars->Star[1], second.stars);
  EXPECT_EQ(stars->Star[2], 0);
  EXPECT_EQ(StoredPrefs::level.get(prefs()), 2);
  ASSERT_TRUE(menu()->MainScreenUI->activeInHierarchy());
  EXPECT_TRUE(level(3)->checkUnlock);
  EXPECT_TRUE(level(3)->checkNext);
  EXPECT_EQ(level(3)->Me->sprite, "ui_level_next");

  std::vector<ButtonLook> before = grid();
  int wallet = StoredPrefs::AllCoins.get(prefs());
  restart();
  seconds(0.2f);
  EXPECT_TRUE(grid() == before);
  EXPECT_EQ(StoredPrefs::AllCoins.get(prefs()), wallet);
  EXPECT_EQ(level(3)->Me->sprite, "ui_level_next");
}

}  // namespace
}  // namespace hb::testing
