/*
 * Drives a Coins wallet frame by frame and compares the total kept in preferences with the exact
 * sum expected after additions, purchases, rewarded videos and the like and rate buttons. Add and
 * Buy normally spread a change over several frames, so the tests step the scene until the count-up
 * has ended before they read the final total. Wallet and test share the fixture's services, so
 * both see the same stored values. The video provider is set on the class, outside the fixture,
 * and is therefore cleared after each test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "ads/RewardedVideo.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "progression/Coins.h"
#include "progression/StoredPrefs.h"
#include "save_folder.h"

namespace {

using hb::StoredPrefs;

// A video service double: says whether a video is there and finishes it on demand.
struct FakeVideos : hb::RewardedVideo::Provider {
  bool has = true;
  // Callbacks are kept in call order, so a test can end the first video unwatched and the second
  // one watched, when it chooses.
  std::vector<hb::rewardedCallBack> playing;
  bool available() override { return has; }
  void show(hb::rewardedCallBack done) override { playing.push_back(std::move(done)); }
};

class CoinsTest : public hb::testing::SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    hb::Object* o = scene.create("Coins");
    wallet = o->addComponent<hb::Coins>();
    label = scene.create("label")->addComponent<hb::Text>();
    wallet->textCoins = label;
  }
  void TearDown() override {
    hb::RewardedVideo::setProvider(nullptr);
    SaveFolderTest::TearDown();
  }
  void frame() { scene.frame(kFrame); }
  void runSeconds(float s) {
    // Half a frame is added before the cast truncates, so float error in the division cannot lose
    // a frame: one second gives 60.
    for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i) frame();
  }
  int stored() { return StoredPrefs::AllCoins.get(prefs()); }

  static constexpr float kFrame = 1.0f / 60;
  hb::Scene scene{services_};
  hb::Coins* wallet = nullptr;
  hb::Text* label = nullptr;
};

TEST_F(CoinsTest, CountUpRisesThroughTruncatedValuesAndEndsExactly) {
  StoredPrefs::AllCoins.set(prefs(), 1000);
  frame();
  wallet->Add(300);
  EXPECT_EQ(stored(), 1000);  // the first step writes the start
  int last = 1000;
  bool between = false;
  for (int i = 0; i < 40; ++i) {
    frame();
    EXPECT_GE(stored(), last);
    // One stored value strictly inside the range is enough to show that the change was not written
    // in a single jump.
    between = between || (stored() > 1000 && stored() < 1300);
    last = stored();
  }
  EXPECT_TRUE(between);
  EXPECT_EQ(stored(), 1300);
  EXPECT_EQ(label->text, "1300");

  wallet->Buy(250);
  runSeconds(1);
  EXPECT_EQ(stored(), 1050);
}

TEST_F(CoinsTest, ZeroDurationWritesTheEndAtOnce) {
  StoredPrefs::AllCoins.set(prefs(), 40);
  wallet->duration = 0;
  // No frame follows, so 40 + 2 must be stored by the time Add returns.
  wallet->Add(2);
  EXPECT_EQ(stored(), 42);
}

TEST_F(CoinsTest, AnyOverlapOfAddsAndBuysEndsOnTheExactTotal) {
  std::mt19937 rng(7);
  for (int round = 0; round < 20; ++round) {
    int expected = 5000;
    StoredPrefs::AllCoins.set(prefs(), expected);
    frame();
    int changes = 1 + static_cast<int>(rng() % 6);
    for (int c = 0; c < changes; ++c) {
      // Gives -300 to 599, the negative values being purchases. Even six purchases of 300 leave
      // 3200 of the 5000, so the wallet never runs short.
      int v = static_cast<int>(rng() % 900) - 300;
      (v < 0 ? wallet->Buy(-v) : wallet->Add(v));
      expected += v;
      for (int f = static_cast<int>(rng() % 25); f > 0; --f) frame();
    }
    runSeconds(1);
    EXPECT_EQ(stored(), expected) << "round " << round;
    EXPECT_EQ(wallet->coins, expected);
  }
}

TEST_F(CoinsTest, WalletSettlesWhenSwitchedOffOrDestroyedMidCountUp) {
  StoredPrefs::AllCoins.set(prefs(), 100);
  wallet->Add(49);
  frame();
  // Switching off has to finish the count-up itself, since no frame runs before 149 is expected.
  wallet->object().setActive(false);
  EXPECT_EQ(stored(), 149);

  wallet->object().setActive(true);
  wallet->Add(1);
  frame();
  scene.destroy(&wallet->object());
  frame();
  EXPECT_EQ(stored(), 150);
}

TEST_F(CoinsTest, WalletAtTheTopOfTheRangeStaysThere) {
  StoredPrefs::AllCoins.set(prefs(), INT_MAX - 10);
  // The plain sum would pass INT_MAX by 290, so the total has to be clamped, not wrapped.
  wallet->Add(300);
  runSeconds(1);
  EXPECT_EQ(stored(), INT_MAX);
}

TEST_F(CoinsTest, CoinVideoCountsAndPaysOnlyWhenWatched) {
  // No video: the count is created, nothing else.
  wallet->viewVideo();
  EXPECT_EQ(StoredPrefs::videoStore.get(prefs()), 1);
  runSeconds(1);
  EXPECT_EQ(stored(), 0);

  auto videos = std::make_shared<FakeVideos>();
  hb::RewardedVideo::setProvider(videos);
  wallet->viewVideo();
  ASSERT_EQ(videos->playing.size(), 1u);
  videos->playing[0](false);
  runSeconds(1);
  EXPECT_EQ(stored(), 0);
  EXPECT_EQ(StoredPrefs::videoStore.get(prefs()), 1);

  wallet->viewVideo();
  videos->playing[1](true);
  runSeconds(1);
  EXPECT_EQ(stored(), 300);
  EXPECT_EQ(StoredPrefs::videoStore.get(prefs()), 2);
}

TEST_F(CoinsTest, LikeGivesItsBonusRateGivesNothing) {
  wallet->storeListingUrl = "https://store.example/apps/details";
  wallet->appIdentifier = "com.hingebrawl.game";
  wallet->fanpageUrl = "https://social.example/hingebrawl";
  wallet->Rate();
  EXPECT_TRUE(log().contains("https://store.example/apps/details?id=com.hingebrawl.game"));
  EXPECT_EQ(StoredPrefs::rate.get(prefs()), "true");
  wallet->LikeFanpage();
  // The settings screen turns the bonus off once liked.
  wallet->likeCoins = 0;
  wallet->LikeFanpage();
  // A total of exactly 1000 shows that neither Rate nor the second like, made with likeCoins at 0,
  // paid anything.
  runSeconds(1);
  EXPECT_EQ(stored(), 1000);
  EXPECT_EQ(StoredPrefs::like.get(prefs()), "true");

  wallet->ResetLikeAndRate();
  EXPECT_FALSE(StoredPrefs::like.exists(prefs()));
  EXPECT_FALSE(StoredPrefs::rate.exists(prefs()));
}

}  // namespace
