/*
 * Counts each request, then runs the backend or logs.
 */
#include "engine/platform/Vibration.h"

#include "engine/core/Log.h"

namespace hb {

void Vibration::vibrate() {
  ++count_;
  if (backend_)
    backend_();
  else
    Log::info("Vibrate");
}

}  // namespace hb
