/*
 * Turns one running phase into three smooth random signals: x, y and roll. advance() moves the
 * phase, while offset() and roll() only read it, so calling them again before the next advance
 * gives the same shake.
 */
#include "engine/gfx/CameraNoise.h"

#include <cmath>
#include <cstdint>

namespace hb {

HB_REGISTER(CameraNoise)

void CameraNoise::describe(Describe<CameraNoise>& d) {
  d.field("amplitudeGain", &CameraNoise::amplitudeGain)
      .field("frequencyGain", &CameraNoise::frequencyGain)
      .field("amplitude", &CameraNoise::amplitude)
      .field("frequency", &CameraNoise::frequency)
      .field("rollAmplitude", &CameraNoise::rollAmplitude);
}

namespace {
// Smooth 1D value noise in [-1, 1]: hashed lattice values blended with a smoothstep.
float lattice(int64_t i, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(i) * 374761393u + seed * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // The low 16 bits, 0..65535, spread over the range: 65535 / 32767.5 - 1 = 1.
  return static_cast<float>(h & 0xffff) / 32767.5f - 1.0f;
}
float noise(double x, uint32_t seed) {
  double f = std::floor(x);
  float t = static_cast<float>(x - f);
  // Its slope is zero at both ends, so the motion has no kink where one lattice cell meets the
  // next.
  float s = t * t * (3 - 2 * t);
  auto i = static_cast<int64_t>(f);
  return lerpf(lattice(i, seed), lattice(i + 1, seed), s);
}
}  // namespace

Vec2 CameraNoise::offset() const {
  float a = amplitude * amplitudeGain;
  // Separate seeds and phase shifts keep the two axes from moving in step.
  return {a * noise(phase_, 1), a * noise(phase_ + 17.3, 2)};
}

float CameraNoise::roll() const {
  return rollAmplitude * amplitudeGain * noise(phase_ + 41.7, 3);
}

}  // namespace hb
