#include "engine/core/Random.h"

namespace hb {

void Random::seed(uint64_t s) {
  gen_.seed(s);
}

int Random::range(int a, int b) {
  if (b <= a) return a;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  return static_cast<int>(a + static_cast<int64_t>(gen_() % span));
}

float Random::value() {
  // 24 random bits over 2^24 - 1 so that 1.0 itself can come out.
  uint32_t bits = static_cast<uint32_t>(gen_() >> 40);
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float a, float b) {
  return a + (b - a) * value();
}

}  // namespace hb
