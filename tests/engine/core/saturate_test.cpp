#include "engine/core/Saturate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(Saturate, SumsStopAtTheIntLimitsAndFloatsAtTheirBounds) {
  struct Sum {
    int a, b, expected;
  };
  const Sum sums[] = {
      {2, 3, 5},
      {-7, 2, -5},
      {kMax - 1, 1, kMax},
      {kMax, 1, kMax},
      {kMax, kMax, kMax},
      {kMin, -1, kMin},
      {kMin, kMin, kMin},
      {kMax, kMin, -1},
      {kMin + 1, -1, kMin},
      {kMax, -1, kMax - 1},
  };
  for (const Sum& s : sums)
    EXPECT_EQ(hb::saturatingAdd(s.a, s.b), s.expected) << s.a << " + " << s.b;

  struct Clamp {
    float v, expected;
  };
  // Held within 0 .. the largest float an int holds; NaN takes the fallback 7.
  const Clamp clamps[] = {
      {12.5f, 12.5f},
      {0, 0},
      {-3, 0},
      {-kInf, 0},
      {kInf, hb::kIntMaxAsFloat},
      {3e38f, hb::kIntMaxAsFloat},
      {2147483648.0f, hb::kIntMaxAsFloat},
      {hb::kIntMaxAsFloat, hb::kIntMaxAsFloat},
      {kNaN, 7},
  };
  for (const Clamp& c : clamps)
    EXPECT_EQ(hb::clampFinite(c.v, 0, hb::kIntMaxAsFloat, 7), c.expected) << c.v;
  // Negative zero is not below zero: it comes back as it went in.
  EXPECT_TRUE(std::signbit(hb::clampFinite(-0.0f, 0, 1, 7)));
  // The bound itself is the last float below 2^31, so its conversion to int is defined.
  EXPECT_EQ(static_cast<int>(hb::kIntMaxAsFloat), 2147483520);
  EXPECT_EQ(std::nextafter(hb::kIntMaxAsFloat, kInf), 2147483648.0f);
}

}  // namespace
