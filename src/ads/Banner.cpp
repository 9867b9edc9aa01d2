#include "ads/Banner.h"

#include "engine/core/Log.h"

namespace hb {

namespace {
std::shared_ptr<Banner::Provider>& provider() {
  static std::shared_ptr<Banner::Provider> p;
  return p;
}
}  // namespace

void Banner::hide() {
  // Keep the provider alive through its own call, even if it replaces itself.
  if (std::shared_ptr<Provider> p = provider()) return p->hide();
  Log::info("banner: hide (no banner service)");
}

void Banner::display() {
  if (std::shared_ptr<Provider> p = provider()) return p->display();
  Log::info("banner: display (no banner service)");
}

void Banner::setProvider(std::shared_ptr<Provider> p) {
  provider() = std::move(p);
}

}  // namespace hb
