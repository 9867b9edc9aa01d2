#pragma once
#include <string>
#include <string_view>

#include "engine/input/InputEvent.h"

namespace hb {

/// Input events as one line of words, for replay files and logs:
///   down|move|up ID X Y     a pointer (0 the mouse, 1.. fingers), window pixels
///   key-down|key-up KEY     a key by name ("Space", "A", "Escape")
///   pad-added|pad-removed PAD
///   button-down|button-up PAD BUTTON
///   axis PAD AXIS VALUE     VALUE in [-1, 1]
///   focus-lost | focus-gained
/// Numbers are written so that they read back to the same bits.
class InputEventText {
 public:
  static std::string write(const InputEvent& e);
  /// Strict: known words only, the right count, numbers in range (ids 0..kMaxId, coordinates
  /// within +-kMaxCoordinate). False, with the reason in `error`, otherwise.
  static bool read(std::string_view text, InputEvent& out, std::string* error);

  /// The shortest decimal text that reads back as exactly `v`.
  static std::string number(float v);
  /// The whole text as a finite float; false otherwise.
  static bool parseNumber(std::string_view text, float& out);
  /// The whole text as a whole number in [min, max]; false otherwise.
  static bool parseInteger(std::string_view text, long long min, long long max, long long& out);

  static constexpr int kMaxId = 1000000;
  static constexpr float kMaxCoordinate = 1e6f;
};

}  // namespace hb
