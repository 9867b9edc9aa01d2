#include "engine/platform/Vibration.h"

#include "engine/core/Log.h"

namespace hb {

namespace {
std::function<void()>& backend() {
  static std::function<void()> fn;
  return fn;
}
long& counter() {
  static long n = 0;
  return n;
}
}  // namespace

void Vibration::vibrate() {
  ++counter();
  if (backend())
    backend()();
  else
    Log::info("Vibrate");
}

void Vibration::setBackend(std::function<void()> fn) {
  backend() = std::move(fn);
}

long Vibration::count() {
  return counter();
}

}  // namespace hb
