#pragma once
// Arithmetic that stops at the limits of its type instead of overflowing. Numbers read back from
// files can sit anywhere in their type's range, so code that adds to them or converts them must
// not assume a small value.
#include <cstdint>
#include <limits>

namespace hb {

/// a + b, held at INT_MAX or INT_MIN when the sum would not fit in an int.
constexpr int saturatingAdd(int a, int b) {
  constexpr int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  int64_t sum = int64_t{a} + int64_t{b};
  return static_cast<int>(sum < lo ? lo : sum > hi ? hi : sum);
}

/// The largest float not above INT_MAX (2^31 - 128): any float from INT_MIN up to it converts
/// to int without overflow.
inline constexpr float kIntMaxAsFloat = 2147483520.0f;

/// `v` held between `lo` and `hi`, with infinities at the bounds; NaN gives `ifNaN`, since it
/// lies on neither side.
constexpr float clampFinite(float v, float lo, float hi, float ifNaN) {
  if (v != v) return ifNaN;  // only NaN differs from itself
  return v < lo ? lo : v > hi ? hi : v;
}

}  // namespace hb
