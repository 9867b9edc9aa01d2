// The game's sounds as designed in data/sounds.json: every name the fighters and the audio
// manager use exists, makes a sound of sensible length and loudness, and no two are alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundBank.h"

namespace {

using namespace hb;

TEST(GameSounds, EveryNameTheFightersUseIsAnAudibleDistinctSound) {
  SoundBank bank;
  std::string why;
  ASSERT_TRUE(bank.loadFile(std::string(HB_SOURCE_DIR) + "/data/sounds.json", &why)) << why;
  const char* names[] = {"ori",    "hurt2", "punch",   "punch2", "punchBase",
                         "punchE", "heal",  "protect", "freeze", "power"};
  std::vector<std::vector<float>> seen;
  for (const char* n : names) {
    SCOPED_TRACE(n);
    auto clip = bank.clip(n);
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->seconds(), 0.08f);
    EXPECT_LE(clip->seconds(), 1.5f);
    float peak = 0;
    for (float s : clip->samples) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 1.0f);
    for (const auto& other : seen) EXPECT_NE(other, clip->samples);
    seen.push_back(clip->samples);
  }
}

}  // namespace
