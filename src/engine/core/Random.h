#pragma once
#include <cstdint>
#include <random>

namespace hb {

/// The game's one seeded generator: a run with the same seed plays out the same.
class Random {
 public:
  static void seed(uint64_t s);
  /// Uniform integer in [a, b), b excluded; returns a when b <= a.
  static int range(int a, int b);
  /// Uniform float in [a, b], b included.
  static float range(float a, float b);
  /// Uniform float in [0, 1].
  static float value();
  static std::mt19937_64& engine();
};

}  // namespace hb
