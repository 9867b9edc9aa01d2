#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace hb {

/// How big and how deeply nested a JSON file the game reads may be. Everything that reads JSON
/// (data files, sprites, sounds, physics layers, stored preferences, save cases) checks its text
/// here before any parser sees it: the conversions after parsing recurse once per level, so a
/// damaged file nested thousands deep would overflow the stack instead of being reported.
/// Real data is far inside both limits (the biggest file in data/ is about 50 KB and nests 12
/// levels deep).
class JsonLimits {
 public:
  /// Arrays and objects open at once; a 257th level is an error.
  static constexpr size_t kMaxDepth = 256;
  /// Bytes in one file.
  static constexpr size_t kMaxBytes = size_t(8) << 20;

  /// Why `text` is beyond the limits, or nothing when it is within them. The message starts
  /// with "<source>:<line>:<column>: " for too deep a nesting and "<source>: " for too many
  /// bytes; with an empty `source` it starts with "line L, column C: " or nothing.
  static std::optional<std::string> check(std::string_view text, std::string_view source = {});

  /// The bytes of the file at `path`; nothing (and a message naming the file in `error`) when
  /// it cannot be opened or read, or is bigger than kMaxBytes (refused before it is read).
  static std::optional<std::string> readFile(const std::string& path, std::string* error);
};

}  // namespace hb
