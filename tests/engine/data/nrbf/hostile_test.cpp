#include <gtest/gtest.h>

#include "engine/data/nrbf/Decoder.h"
#include "engine/data/nrbf/Encoder.h"
#include "engine/data/nrbf/stream_builder.h"

namespace hb::nrbf {
namespace {

// Damaged copies of real files. The suite runs under ASan/UBSan, so "no crash, no leak, no
// undefined behaviour" is checked on every case; on top of that, whatever decodes must be a
// value the encoder can write and that reads back the same.
const char* const kVictims[] = {"weapon-typical", "skin-spare-capacity", "power-edge",
                                "quest-typical",  "setting-typical",     "star-typical"};

// Returns whether `bytes` decoded.
bool expectConsistentIfDecoded(const std::string& bytes, const std::string& what) {
  Result<Value> v = decode(bytes);
  if (!v) {
    EXPECT_FALSE(v.error().empty()) << what;
    return false;
  }
  Result<std::string> again = encode(*v);
  EXPECT_TRUE(again) << what << ": decoded, but cannot be written back: " << again.error();
  if (!again) return true;
  Result<Value> back = decode(*again);
  EXPECT_TRUE(back) << what << ": " << back.error();
  if (back) {
    EXPECT_EQ(*back, *v) << what;
  }
  return true;
}

TEST(NrbfHostile, EveryTruncationIsRefused) {
  for (const char* name : kVictims) {
    std::string bytes = test::fixture(name);
    ASSERT_FALSE(bytes.empty()) << name;
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
      Result<Value> v = decode(std::string_view(bytes).substr(0, cut));
      EXPECT_FALSE(v) << name << " cut to " << cut << " bytes";
    }
  }
}

TEST(NrbfHostile, EverySingleBitFlipIsRefusedOrConsistent) {
  for (const char* name : kVictims) {
    std::string bytes = test::fixture(name);
    ASSERT_FALSE(bytes.empty()) << name;
    size_t decoded = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
      for (int bit = 0; bit < 8; ++bit) {
        std::string damaged = bytes;
        damaged[i] = static_cast<char>(damaged[i] ^ (1 << bit));
        std::string what =
            std::string(name) + " byte " + std::to_string(i) + " bit " + std::to_string(bit);
        if (expectConsistentIfDecoded(damaged, what)) ++decoded;
      }
    }
    // Flips inside string contents and primitive values still decode; that the loop saw both
    // outcomes shows it exercised the decoder rather than failing every input early.
    EXPECT_GT(decoded, 0u) << name;
    EXPECT_LT(decoded, bytes.size() * 8) << name;
  }
}

TEST(NrbfHostile, RandomBytesAfterAValidHeader) {
  // A cheap deterministic generator; the header is kept so the record parser sees the noise.
  uint64_t state = 0x9E3779B97F4A7C15ull;
  auto next = [&] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<char>(state & 0xFF);
  };
  std::string header = test::Bytes().header().s;
  for (int round = 0; round < 20000; ++round) {
    std::string bytes = header;
    size_t length = size_t(next() & 0x3F);
    for (size_t i = 0; i < length; ++i) bytes += next();
    expectConsistentIfDecoded(bytes, "random round " + std::to_string(round));
  }
}

}  // namespace
}  // namespace hb::nrbf
