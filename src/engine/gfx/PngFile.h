#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace hb {

/// Writes `rgba` (`width` x `height` pixels, 4 bytes each, rows top to bottom) as an 8-bit RGBA
/// PNG. False, with the reason in `error`, when the file cannot be written.
bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
              std::string* error);

}  // namespace hb
