#pragma once
#include <functional>
#include <memory>

namespace hb {

/// What a rewarded video hands back: true when the player watched it to the end.
using rewardedCallBack = std::function<void(bool)>;

/// The rewarded-video service every caller goes through: ask `available()` first, then
/// `show()` with a handler that grants the reward only when called with true.
///
/// Until the ad placements are built the game runs on a stand-in that never has a video, so
/// every video button does nothing and the revival offer shows the defeat face at once.
class RewardedVideo {
 public:
  /// The provider behind the service (the ad placements, or a test's double).
  class Provider {
   public:
    virtual ~Provider() = default;
    virtual bool available() = 0;
    /// Plays a video; calls `done` when it ends (true: watched to the end), maybe later.
    virtual void show(rewardedCallBack done) = 0;
  };

  static bool available();
  /// Does nothing when no video is available: the handler is then never called.
  static void show(rewardedCallBack done);
  /// Null puts the stand-in without videos back.
  static void setProvider(std::shared_ptr<Provider> p);
};

}  // namespace hb
