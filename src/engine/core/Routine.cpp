/*
 * Logs an exception that escapes a routine and returns normally, so the coroutine still reaches
 * its final suspend point.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"

namespace hb {

void Routine::promise_type::unhandled_exception() {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::error(std::string("routine stopped by an exception: ") + e.what());
  } catch (...) {
    Log::error("routine stopped by an exception");
  }
}

}  // namespace hb
