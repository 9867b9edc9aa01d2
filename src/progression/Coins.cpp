/*
 * Runs the coin wallet on top of the stored preferences. Add and Buy both start the count-up
 * routine test(), which moves the stored amount toward a shared target, and onUpdate reads the
 * stored amount back each frame and writes it to the counters. Disabling or destroying the wallet
 * jumps straight to the target. The video and like rewards go through Add as well, so overlapping
 * changes end in one sum.
 */
#include "progression/Coins.h"

#include <algorithm>
#include <limits>

#include "ads/RewardedVideo.h"
#include "engine/core/Log.h"
#include "engine/core/Saturate.h"
#include "engine/core/Scene.h"
#include "engine/platform/Device.h"
#include "engine/ui/Text.h"
#include "progression/StoredPrefs.h"

namespace hb {

HB_REGISTER(Coins)

void Coins::describe(Describe<Coins>& d) {
  d.field("textCoins", &Coins::textCoins)
      .field("BattleCoins", &Coins::BattleCoins)
      .field("LuckySpinCoins", &Coins::LuckySpinCoins)
      .field("StoreCoins", &Coins::StoreCoins)
      .field("coins", &Coins::coins)
      .field("duration", &Coins::duration)
      .field("likeCoins", &Coins::likeCoins)
      .field("numberView", &Coins::numberView)
      .field("storeListingUrl", &Coins::storeListingUrl)
      .field("appIdentifier", &Coins::appIdentifier)
      .field("fanpageUrl", &Coins::fanpageUrl);
  d.method("Add", &Coins::Add)
      .method("Buy", &Coins::Buy)
      .method("AddMoney", &Coins::AddMoney)
      .method("viewVideo", &Coins::viewVideo)
      .method("CompleteMethod", &Coins::CompleteMethod)
      .method("Rate", &Coins::Rate)
      .method("LikeFanpage", &Coins::LikeFanpage)
      .method("ResetLikeAndRate", &Coins::ResetLikeAndRate);
}

namespace {

constexpr int kVideoCoins = 300;
constexpr int kMoneyButtonCoins = 100000;

}  // namespace

void Coins::Add(int value) {
  startRoutine(test(value));
}

void Coins::Buy(int value) {
  // -INT_MIN does not exist: a purchase that large takes the most the range allows.
  startRoutine(
      test(value == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -value));
}

void Coins::AddMoney() {
  Add(kMoneyButtonCoins);
}

// Writes the mirror and the preference together, so code reading coins later in the same frame
// sees the new amount.
void Coins::store(int value) {
  coins = value;
  StoredPrefs::AllCoins.set(scene(), value);
}

// Each call adds its change to target_ and animates from the amount now shown. Example: with 1000
// coins, Add(300) sets the target to 1300. If Buy(500) comes when 1150 is shown, the target
// becomes 800 and the newer routine draws from 1150 down to 800. The first one ends without
// writing, and the second stores 800.
Routine Coins::test(int value) {
  if (running_ == 0) {
    // The mirror may be a frame old when a count-up starts: begin from the stored wallet.
    coins = StoredPrefs::AllCoins.get(scene());
    target_ = coins;
  }
  ++running_;
  // A newer count-up raises newest_, so older ones stop drawing but keep running until their time
  // is up. Two drawing at once would make the counter jump between their values.
  unsigned serial = ++newest_;
  target_ = saturatingAdd(target_, value);
  const int start = coins;
  const int end = target_;
  float timer = 0;
  // A duration of 0 or less skips the loop, so the change is stored without any animation or
  // division by zero.
  while (timer < duration) {
    if (serial == newest_) {
      double t = std::clamp(static_cast<double>(timer) / duration, 0.0, 1.0);
      // The difference is taken in double because end - start can exceed the int range when the
      // two lie far apart.
      store(static_cast<int>(start + (static_cast<double>(end) - start) * t));
    }
    co_await nextFrame();
    timer += scene().time().delta();
  }
  // Only the last count-up to end knows the whole sum; an earlier one leaves the drawing to
  // the newer ones still running.
  if (--running_ == 0) store(target_);
}

// Does nothing when no count-up is running, so the call from onDestroy after one from onDisable
// writes nothing more. Resetting running_ makes the next count-up start from the stored wallet.
void Coins::settle() {
  if (running_ == 0) return;
  running_ = 0;
  store(target_);
}

void Coins::onDisable() {
  settle();
}

void Coins::onDestroy() {
  settle();
}

void Coins::showOn(const Ref<Text>& label) const {
  if (label) label->text = std::to_string(coins);
}

void Coins::onUpdate() {
  // Reading the preference each frame also picks up amounts that other code stored directly.
  coins = StoredPrefs::AllCoins.get(scene());
  showOn(textCoins);
  showOn(BattleCoins);
  showOn(LuckySpinCoins);
  showOn(StoreCoins);
}

// The stored count starts at 1, not 0, and is loaded into numberView before the video so that
// CompleteMethod can add to it. That happens even when no video is available.
void Coins::viewVideo() {
  if (!StoredPrefs::videoStore.exists(scene())) StoredPrefs::videoStore.set(scene(), 1);
  numberView = StoredPrefs::videoStore.get(scene());
  if (!RewardedVideo::available()) return;
  // The callback may run after the wallet is gone, so it holds a Ref and checks it instead of
  // capturing this.
  Ref<Coins> self(this);
  RewardedVideo::show([self](bool completed) {
    if (self) self->CompleteMethod(completed);
  });
}

// A video that was not completed changes neither the coins nor the count. After the first
// completed one the stored count goes from 1 to 2.
void Coins::CompleteMethod(bool completed) {
  if (!completed) return;
  numberView = saturatingAdd(numberView, 1);
  Add(kVideoCoins);
  StoredPrefs::videoStore.set(scene(), numberView);
}

void Coins::Rate() {
  // The identifier joins an existing query with "&id=" and otherwise starts one with "?id=", so
  // the listing address may already carry parameters.
  std::string url = storeListingUrl +
                    (storeListingUrl.find('?') == std::string::npos ? "?id=" : "&id=") +
                    appIdentifier;
  Log::info(url);
  scene().service<Device>().openUrl(url);
  StoredPrefs::rate.set(scene(), "true");
}

void Coins::LikeFanpage() {
  scene().service<Device>().openUrl(fanpageUrl);
  Add(likeCoins);
  StoredPrefs::like.set(scene(), "true");
}

// Removes only the two stored marks. Coins already given for the like stay in the wallet.
void Coins::ResetLikeAndRate() {
  StoredPrefs::like.remove(scene());
  StoredPrefs::rate.remove(scene());
}

}  // namespace hb
