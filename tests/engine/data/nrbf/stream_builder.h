#pragma once
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace hb::nrbf::test {

/// Builds streams byte by byte for the cases the fixtures do not cover.
struct Bytes {
  std::string s;

  Bytes& u8(int v) {
    s.push_back(static_cast<char>(v));
    return *this;
  }
  Bytes& i32(int32_t v) {
    auto u = static_cast<uint32_t>(v);
    for (int k = 0; k < 4; ++k) u8(static_cast<int>((u >> (8 * k)) & 0xFF));
    return *this;
  }
  Bytes& raw(std::string_view bytes) {
    s += bytes;
    return *this;
  }
  Bytes& lps(std::string_view text) {
    auto n = static_cast<uint32_t>(text.size());
    do {
      int b = n & 0x7F;
      n >>= 7;
      u8(n ? (b | 0x80) : b);
    } while (n);
    return raw(text);
  }
  // SerializedStreamHeader with root `root`, version 1.0.
  Bytes& header(int32_t root = 1, int32_t major = 1, int32_t minor = 0) {
    return u8(0).i32(root).i32(-1).i32(major).i32(minor);
  }
  Bytes& library(int32_t id, std::string_view name) { return u8(12).i32(id).lps(name); }
  Bytes& string(int32_t id, std::string_view text) { return u8(6).i32(id).lps(text); }
  Bytes& ref(int32_t id) { return u8(9).i32(id); }
  Bytes& end() { return u8(11); }
  // ClassWithMembersAndTypes `id` named `name` in library `lib` with one String member "s";
  // the caller writes the member value next.
  Bytes& classWithString(int32_t id, std::string_view name = "C", int32_t lib = 2) {
    return u8(5).i32(id).lps(name).i32(1).lps("s").u8(1).i32(lib);
  }
  // ClassWithMembersAndTypes `id` with one member "o" of Class type `type` in library `lib`.
  Bytes& classWithObject(int32_t id, std::string_view name, std::string_view type,
                         int32_t lib = 2) {
    return u8(5).i32(id).lps(name).i32(1).lps("o").u8(4).lps(type).i32(lib).i32(lib);
  }
};

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string fixture(std::string_view name) {
  return readFile(std::string(HB_TEST_FIXTURES "/nrbf/") + std::string(name) + ".dat");
}

/// The fixtures the runtime's reader accepts.
inline constexpr std::string_view kDecodableFixtures[] = {
    "weapon-typical",      "weapon-one",           "weapon-empty",      "weapon-edge-strings",
    "weapon-edge-floats",  "weapon-duplicate-ids", "weapon-many",       "weapon-other-library",
    "skin-typical",        "skin-empty",           "skin-edge-ints",    "skin-many",
    "skin-spare-capacity", "power-typical",        "power-empty",       "power-edge",
    "power-many",          "quest-typical",        "quest-empty",       "quest-edge",
    "quest-many",          "setting-typical",      "setting-all-false", "setting-all-true",
    "star-typical",        "star-empty",           "star-edge",         "star-many",
};

}  // namespace hb::nrbf::test
