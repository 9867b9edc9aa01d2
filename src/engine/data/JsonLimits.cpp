#include "engine/data/JsonLimits.h"

#include <filesystem>
#include <fstream>

namespace hb {

namespace {

std::string tooBig(uintmax_t bytes) {
  return std::to_string(bytes) + " bytes, more than the " + std::to_string(JsonLimits::kMaxBytes) +
         " a JSON file may have";
}

std::string prefixed(std::string_view source, std::string message) {
  return source.empty() ? message : std::string(source) + ": " + message;
}

}  // namespace

std::optional<std::string> JsonLimits::check(std::string_view text, std::string_view source) {
  if (text.size() > kMaxBytes) return prefixed(source, tooBig(text.size()));
  // Brackets inside strings do not count; a backslash there hides the next character. Anything
  // else malformed is left for the parser to report.
  size_t depth = 0, line = 1, column = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    ++column;
    if (c == '\n') {
      ++line;
      column = 0;
    }
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) {
        std::string where = source.empty() ? "line " + std::to_string(line) + ", column " +
                                                 std::to_string(column) + ": "
                                           : std::string(source) + ":" + std::to_string(line) +
                                                 ":" + std::to_string(column) + ": ";
        return where + "arrays and objects nested more than " + std::to_string(kMaxDepth) + " deep";
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return std::nullopt;
}

std::optional<std::string> JsonLimits::readFile(const std::string& path, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<std::string> {
    if (error) *error = path + ": " + why;
    return std::nullopt;
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot open the file");
  std::error_code ec;
  uintmax_t bytes = std::filesystem::file_size(path, ec);
  if (!ec && bytes > kMaxBytes) return fail(tooBig(bytes));
  // Read in pieces and stop past the limit: a file that grew meanwhile, or one whose size the
  // system would not tell, is not read whole either.
  std::string text;
  char piece[1 << 16];
  while (in.read(piece, sizeof piece) || in.gcount() > 0) {
    text.append(piece, static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxBytes)
      return fail("more than the " + std::to_string(kMaxBytes) + " bytes a JSON file may have");
  }
  if (in.bad()) return fail("cannot read the file");
  return text;
}

}  // namespace hb
