/*
 * Builds a complete PNG in memory, then writes it in one go. writePng() checks the size, filters
 * the rows, compresses them with zlib and wraps the result in chunks. The path is opened only
 * after that, so a bad size or a failed compression leaves an existing file untouched.
 */
#include "engine/gfx/PngFile.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace hb {

namespace {

// PNG integers are big-endian: 258 becomes 0, 0, 1, 2.
void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

/// One chunk: length, type, data, and the CRC of type and data.
void chunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size) {
  put32(out, static_cast<uint32_t>(size));
  // An offset, not a pointer, because the inserts may reallocate the buffer.
  size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(4 + size));
  put32(out, static_cast<uint32_t>(crc));
}

}  // namespace

bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
              std::string* error) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    if (error) *error = "no image to write";
    return false;
  }
  // Each row filtered by its left neighbour ("Sub"), which flat colours and gradients pack well.
  size_t stride = static_cast<size_t>(width) * 4;
  // One extra byte per row names its filter: 2 x 3 pixels take 3 * (8 + 1) = 27 bytes.
  std::vector<uint8_t> rows(static_cast<size_t>(height) * (stride + 1));
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = rgba.data() + y * stride;
    uint8_t* out = rows.data() + y * (stride + 1);
    out[0] = 1;
    // Differences wrap modulo 256: 10 after 250 is stored as 16, and 250 + 16 wraps back to 10.
    for (size_t i = 0; i < stride; ++i) out[1 + i] = in[i] - (i >= 4 ? in[i - 4] : 0);
  }
  // This starts as the worst-case size; compress2 replaces it with the real one, which IDAT must
  // use.
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), 6) !=
      Z_OK) {
    if (error) *error = "cannot compress the image";
    return false;
  }

  std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> header;
  put32(header, static_cast<uint32_t>(width));
  put32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filtered, not interlaced
  chunk(file, "IHDR", header.data(), header.size());
  chunk(file, "IDAT", packed.data(), packedSize);
  chunk(file, "IEND", nullptr, 0);

  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!f) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  if (std::fwrite(file.data(), 1, file.size(), f.get()) != file.size() ||
      std::fflush(f.get()) != 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  // release() keeps the deleter from closing the file a second time.
  if (std::fclose(f.release()) != 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace hb
