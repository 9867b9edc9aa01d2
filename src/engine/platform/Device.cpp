/*
 * Forwards requests to the platform if one is set, and falls back to a log line or a default size.
 */
#include "engine/platform/Device.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace hb {

void Device::vibrate(int ms) {
  Platform* p = platform_;
  if (p && p->rumble(1.0f, ms)) return;
  Log::info("Vibrate");
}

bool Device::isWebAddress(const std::string& url) {
  bool scheme = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  if (!scheme || url.size() > 4096) return false;
  // Unsigned, so that UTF-8 bytes from 0x80 up pass; as negative chars they would fail the first
  // test.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f || c == '"' || c == '\\' || c == '`') return false;
  return true;
}

bool Device::openUrl(const std::string& url) {
  if (!isWebAddress(url)) {
    Log::error("not opening '" + url + "': only http and https addresses are opened");
    return false;
  }
  Platform* p = platform_;
  if (p && p->openUrl(url)) return true;
  Log::info("Open URL " + url);
  return false;
}

Vec2 Device::screenSize() const {
  Platform* p = platform_;
  return p ? p->screenSize() : Vec2{1920, 1080};
}

}  // namespace hb
