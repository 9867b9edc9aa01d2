/*
 * Loads a recorded run from text and checks it line by line. read bounds the file's size and takes
 * in its bytes, then parse walks the lines once, acts on the first word of each and stops at the
 * first broken rule. The list of frames also marks the phase: options and saves are accepted only
 * while it is empty, screens and events only once it is not. The last screen size is carried into
 * each new frame.
 */
#include "app/Replay.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/input/InputEventText.h"

namespace hb {

namespace {

// Accepts lowercase only, which hexDigit relies on. An empty text passes, so callers check the
// length themselves.
bool isHex(std::string_view s) {
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Needs a character that isHex accepted: '7' gives 7 and 'f' gives 15.
int hexDigit(char c) {
  return c <= '9' ? c - '0' : c - 'a' + 10;
}

/// A name the data folder may hold: letters, digits, '.', '_' and '-', not starting with '.'.
bool plainFileName(std::string_view n) {
  // Without separators or a leading dot, neither ".." nor a path into another folder can pass.
  if (n.empty() || n.size() > 128 || n[0] == '.') return false;
  for (char c : n)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
          c == '_' || c == '-'))
      return false;
  return true;
}

/// The first word and the rest after one space.
std::pair<std::string_view, std::string_view> head(std::string_view line) {
  // "frame 1 0.5" becomes "frame" and "1 0.5"; without a space the rest is empty.
  size_t sp = line.find(' ');
  if (sp == std::string_view::npos) return {line, {}};
  return {line.substr(0, sp), line.substr(sp + 1)};
}

// Splits at every single space, so "a  b" gives three words, the middle one empty, and an empty
// text gives one empty word. The callers' exact word counts thus refuse stray spaces. The views
// point into the caller's text.
std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> w;
  while (true) {
    size_t sp = s.find(' ');
    w.push_back(s.substr(0, sp));
    if (sp == std::string_view::npos) break;
    s = s.substr(sp + 1);
  }
  return w;
}

}  // namespace

std::optional<Replay> Replay::read(const std::string& path, std::string* error) {
  namespace fs = std::filesystem;
  // With an error code the filesystem calls report failure instead of throwing.
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    if (error) *error = path + " is not a file";
    return std::nullopt;
  }
  auto size = fs::file_size(path, ec);
  // `ec` is tested first because the size means nothing after a failure.
  if (ec || size > static_cast<unsigned long long>(kMaxFileBytes)) {
    if (error)
      *error = path + (ec ? " cannot be read"
                          : " is larger than a replay can be (" +
                                std::to_string(kMaxFileBytes >> 20) + " MiB)");
    return std::nullopt;
  }
  // Binary mode keeps carriage returns, which text mode may drop on some platforms and which parse
  // refuses.
  std::ifstream in(path, std::ios::binary);
  // One byte more than the size said: a file that grew meanwhile is read up to the bound only.
  std::string text(std::min<size_t>(size + 1, kMaxFileBytes + 1), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  // Asking for one byte too many normally ends in the stream's fail state, so only a real read
  // error or an unopened file counts here.
  if (in.bad() || !in.is_open()) {
    if (error) *error = path + " cannot be read";
    return std::nullopt;
  }
  std::string why;
  auto r = parse(text, &why);
  if (!r && error) *error = path + ": " + why;
  return r;
}

std::optional<Replay> Replay::parse(const std::string& text, std::string* error) {
  // Zero means no line yet, and `fail` then leaves the line number out.
  size_t lineNo = 0;
  auto fail = [&](const std::string& why) -> std::optional<Replay> {
    if (error) *error = (lineNo ? "line " + std::to_string(lineNo) + ": " : "") + why;
    return std::nullopt;
  };
  if (text.size() > static_cast<size_t>(kMaxFileBytes)) return fail("larger than a replay can be");
  if (text.empty()) return fail("empty, not a replay");
  // Every line must end in a newline, the last one too; the search for line ends below depends on
  // it. The number reported is the newlines plus one.
  if (text.back() != '\n') {
    lineNo = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    return fail("cut off in the middle of the line");
  }
  Replay r;
  std::optional<Vec2> screen;
  bool screenThisFrame = false;
  std::string_view all(text);
  size_t at = 0;
  while (at < all.size()) {
    size_t nl = all.find('\n', at);
    std::string_view line = all.substr(at, nl - at);
    at = nl + 1;
    ++lineNo;
    // Refuses tabs and carriage returns as well. The cast matters where char is signed, since
    // bytes above 0x7f would be negative.
    for (char c : line)
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e)
        return fail("holds a character that is not printable text");
    if (lineNo == 1) {
      if (line == kHeader) continue;
      // A known first word with another version gets its own message; the prefix is 18 characters
      // long, so substr(18) leaves the version.
      if (line.rfind("hingebrawl-replay ", 0) == 0)
        return fail("replay format '" + std::string(line.substr(18)) +
                    "' is not the one this build reads (1)");
      return fail("not a hingebrawl replay (it must start with '" + std::string(kHeader) + "')");
    }
    // Tested before the line's kind, so even a blank line after the end is refused.
    if (r.end) return fail("text after the end line");
    auto [kind, rest] = head(line);
    bool inFrames = !r.frames.empty();
    if (kind == "option") {
      if (inFrames) return fail("an option after the first frame");
      if (rest.size() < 3 || rest.rfind("--", 0) != 0)
        return fail("an option must be a flag (--name or --name=value)");
      r.options.emplace_back(rest);
    } else if (kind == "save") {
      if (inFrames) return fail("a saved file after the first frame");
      auto w = words(rest);
      if (w.size() != 2) return fail("save takes a file name and its bytes in hex");
      if (!plainFileName(w[0])) return fail("'" + std::string(w[0]) + "' is not a plain file name");
      // Two digits make a byte, so the count must be even. No digits after the space is valid and
      // means an empty file.
      if (w[1].size() % 2 || !isHex(w[1]) || w[1].size() / 2 > kMaxSaveBytes)
        return fail("the bytes of " + std::string(w[0]) + " are not lowercase hex of at most " +
                    std::to_string(kMaxSaveBytes) + " bytes");
      if (r.saves.count(std::string(w[0]))) return fail(std::string(w[0]) + " is saved twice");
      if (r.saves.size() >= kMaxSaves)
        return fail("more than " + std::to_string(kMaxSaves) + " saved files");
      std::string bytes(w[1].size() / 2, '\0');
      // The first digit is the high half: "1f" gives 1 * 16 + 15 = 31.
      for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(hexDigit(w[1][2 * i]) * 16 + hexDigit(w[1][2 * i + 1]));
      r.saves.emplace(std::string(w[0]), std::move(bytes));
    } else if (kind == "frame") {
      auto w = words(rest);
      long long n = 0;
      float dt = 0;
      if (w.size() != 2) return fail("frame takes its number and its seconds");
      // Numbers must run from 1 without gaps or repeats: after two frames only 3 is accepted.
      if (!InputEventText::parseInteger(w[0], 1, 1ll << 40, n) ||
          n != static_cast<long long>(r.frames.size()) + 1)
        return fail("frame " + std::string(w[0]) + " where frame " +
                    std::to_string(r.frames.size() + 1) + " comes next");
      if (!InputEventText::parseNumber(w[1], dt) || dt < 0 || dt > kMaxFrameSeconds)
        return fail("frame time '" + std::string(w[1]) + "' is not 0 to " +
                    InputEventText::number(kMaxFrameSeconds) + " seconds");
      FrameInput f;
      f.dt = dt;
      // Carries the last size over; it stays unset until the first screen line.
      f.screen = screen;
      r.frames.push_back(std::move(f));
      screenThisFrame = false;
    } else if (kind == "screen") {
      if (!inFrames) return fail("a screen size before the first frame");
      // The carried size hides whether this frame had its own screen line, hence the separate
      // flag.
      if (screenThisFrame) return fail("a second screen size in one frame");
      auto w = words(rest);
      Vec2 s;
      if (w.size() != 2 || !InputEventText::parseNumber(w[0], s.x) ||
          !InputEventText::parseNumber(w[1], s.y) || s.x < 1 || s.y < 1 || s.x > kMaxScreen ||
          s.y > kMaxScreen)
        return fail("screen takes a width and a height, 1 to " +
                    InputEventText::number(kMaxScreen) + " pixels");
      screen = s;
      // The frame was made with the old size before this line was read, so it is updated too.
      r.frames.back().screen = s;
      screenThisFrame = true;
    } else if (kind == "event") {
      if (!inFrames) return fail("an event before the first frame");
      FrameInput& f = r.frames.back();
      if (f.events.size() >= kMaxEventsPerFrame)
        return fail("more than " + std::to_string(kMaxEventsPerFrame) + " events in one frame");
      InputEvent e;
      std::string why;
      if (!InputEventText::read(rest, e, &why)) return fail(why);
      f.events.push_back(e);
    } else if (kind == "end") {
      auto w = words(rest);
      long long n = 0;
      if (w.size() != 2 || !InputEventText::parseInteger(w[0], 0, 1ll << 40, n) ||
          w[1].size() != 16 || !isHex(w[1]))
        return fail("end takes the frame count and a hash of 16 hex digits");
      // Compares the stated count with the frames read, so lost frames do not pass unnoticed.
      if (n != static_cast<long long>(r.frames.size()))
        return fail("the end line counts " + std::string(w[0]) + " frames, the file holds " +
                    std::to_string(r.frames.size()));
      End e;
      e.frames = n;
      // Each digit moves the hash up four bits; 16 digits fill the 64 bits exactly, so nothing is
      // pushed out.
      for (char c : w[1]) e.hash = e.hash * 16 + static_cast<uint64_t>(hexDigit(c));
      r.end = e;
    } else {
      return fail("unknown line '" + std::string(kind) + "'");
    }
  }
  // Without an end line `end` stays empty and the replay is still accepted, even one holding only
  // the header.
  return r;
}

}  // namespace hb
