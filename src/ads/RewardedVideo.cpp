#include "ads/RewardedVideo.h"

namespace hb {

namespace {
std::shared_ptr<RewardedVideo::Provider>& provider() {
  static std::shared_ptr<RewardedVideo::Provider> p;
  return p;
}
}  // namespace

bool RewardedVideo::available() {
  return provider() && provider()->available();
}

void RewardedVideo::show(rewardedCallBack done) {
  // Keep the provider alive through its own call, even if the handler replaces it.
  std::shared_ptr<Provider> p = provider();
  if (!p || !p->available()) return;
  p->show(std::move(done));
}

void RewardedVideo::setProvider(std::shared_ptr<Provider> p) {
  provider() = std::move(p);
}

}  // namespace hb
