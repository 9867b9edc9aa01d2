#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Text;

/// The coin wallet. The value lives in the stored preference "AllCoins"; every change is a
/// count-up over `duration` seconds that writes each intermediate value there and ends on the
/// exact new amount. Count-ups that overlap (a reward and at once a purchase) share one running
/// total: the newest one draws, and the last one to end writes the sum of all their changes.
/// A wallet switched off or destroyed mid count-up settles on that sum at once, so quitting
/// during the animation never loses coins.
class Coins : public Component {
  HB_COMPONENT(Coins)
 public:
  /// The coin counters: main screen, battle screen, lucky wheel (and the store screen's below).
  Ref<Text> textCoins;
  Ref<Text> BattleCoins;
  Ref<Text> LuckySpinCoins;
  /// The store screen's counter.
  Ref<Text> StoreCoins;
  /// The wallet as last read from "AllCoins", or as a running count-up set it.
  int coins = 0;
  /// Length of a count-up, seconds of scaled time.
  float duration = 0.5f;
  /// Coins for opening the social page; the settings screen sets it to 0 once liked.
  int likeCoins = 1000;
  /// Rewarded coin videos counted so far (mirror of "videoStore").
  int numberView = 0;
  /// The store listing page; "?id=" (or "&id=") and `appIdentifier` are appended.
  std::string storeListingUrl;
  std::string appIdentifier;
  /// The social page opened by the like button.
  std::string fanpageUrl;

  /// Rewards and grants.
  void Add(int value);
  /// Purchases and upgrades; the caller checks `coins` first.
  void Buy(int value);
  /// A count-up by 100000 (a button for testing the economy).
  void AddMoney();
  /// The count-up itself.
  Routine test(int value);
  /// The store's coin video: 300 coins when watched to the end.
  void viewVideo();
  void CompleteMethod(bool completed);
  /// Opens the store listing to rate the game; no coins.
  void Rate();
  /// Opens the social page and gives `likeCoins`.
  void LikeFanpage();
  void ResetLikeAndRate();

  /// What the wallet holds once every running count-up has ended.
  int settledCoins() const { return running_ > 0 ? target_ : coins; }

  void onUpdate() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void showOn(const Ref<Text>& label) const;
  void store(int value);
  void settle();

  /// Count-ups that have started and not ended.
  int running_ = 0;
  /// The sum they end on.
  int target_ = 0;
  /// Serial of the newest count-up: only it writes intermediate values.
  unsigned newest_ = 0;
};

}  // namespace hb
