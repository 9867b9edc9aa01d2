#pragma once
#include <cstdint>
#include <random>

namespace hb {

/// A scene's seeded generator (scene.random()): a run with the same seed plays out the same.
class Random {
 public:
  /// The seed a scene starts with when nobody seeds it.
  static constexpr uint64_t kDefaultSeed = 12345;
  explicit Random(uint64_t s = kDefaultSeed) : gen_(s) {}
  void seed(uint64_t s);
  /// Uniform integer in [a, b), b excluded; returns a when b <= a.
  int range(int a, int b);
  /// Uniform float in [a, b], b included.
  float range(float a, float b);
  /// Uniform float in [0, 1].
  float value();
  std::mt19937_64& engine() { return gen_; }

 private:
  std::mt19937_64 gen_;
};

}  // namespace hb
