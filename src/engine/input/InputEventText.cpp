/*
 * Converts input events to single lines of text and back. One word table serves both directions,
 * and the word found decides which values follow it. Reading splits the line at single spaces,
 * checks the number of words before touching any of them, then parses each value strictly. The
 * caller's event is assigned only after everything has passed.
 */
#include "engine/input/InputEventText.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace hb {

namespace {

using T = InputEvent::Type;

struct Word {
  T type;
  const char* name;
};
// An event type needs an entry here to be readable; without one, wordOf writes "?", which read()
// refuses.
constexpr Word kWords[] = {
    {T::PointerDown, "down"},       {T::PointerMove, "move"},
    {T::PointerUp, "up"},           {T::KeyDown, "key-down"},
    {T::KeyUp, "key-up"},           {T::PadAdded, "pad-added"},
    {T::PadRemoved, "pad-removed"}, {T::PadButtonDown, "button-down"},
    {T::PadButtonUp, "button-up"},  {T::PadAxisMoved, "axis"},
    {T::FocusLost, "focus-lost"},   {T::FocusGained, "focus-gained"},
};

const char* wordOf(T t) {
  for (const Word& w : kWords)
    if (w.type == t) return w.name;
  return "?";
}

// Every space ends a word, so two in a row give an empty word between them, and "up " gives "up"
// and "". The views point into the caller's text and must not outlive it.
std::vector<std::string_view> split(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    size_t j = s.find(' ', i);
    if (j == std::string_view::npos) j = s.size();
    out.push_back(s.substr(i, j - i));
    i = j + 1;
    // A trailing space leaves an empty last word: the strict reader refuses it.
    if (i == s.size()) out.emplace_back();
  }
  return out;
}

// Returns false so that a check can report and fail in one expression; a null `error` drops the
// reason.
bool fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

}  // namespace

// to_chars without a precision picks the shortest form that round-trips, and ignores the locale,
// so the decimal point is always a dot.
std::string InputEventText::number(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : "nan";
}

// Comparing `end` with the end of the text refuses leftovers such as "1.5x". from_chars also
// accepts "inf" and "nan", hence the isfinite test. `out` keeps its value on failure.
bool InputEventText::parseNumber(std::string_view text, float& out) {
  float v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
    return false;
  out = v;
  return true;
}

// Text too large for a long long fails through `ec`, before the range matters.
bool InputEventText::parseInteger(std::string_view text, long long min, long long max,
                                  long long& out) {
  long long v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < min || v > max)
    return false;
  out = v;
  return true;
}

std::string InputEventText::write(const InputEvent& e) {
  std::string s = wordOf(e.type);
  switch (e.type) {
    case T::PointerDown:
    case T::PointerMove:
    case T::PointerUp:
      return s + " " + std::to_string(e.id) + " " + number(e.pos.x) + " " + number(e.pos.y);
    case T::KeyDown:
    case T::KeyUp:
      return s + " " + keyName(e.key);
    case T::PadAdded:
    case T::PadRemoved:
      return s + " " + std::to_string(e.pad);
    case T::PadButtonDown:
    case T::PadButtonUp:
      return s + " " + std::to_string(e.pad) + " " + padButtonName(e.button);
    case T::PadAxisMoved:
      return s + " " + std::to_string(e.pad) + " " + padAxisName(e.axis) + " " + number(e.value);
    case T::FocusLost:
    case T::FocusGained:
      return s;
  }
  return s;
}

bool InputEventText::read(std::string_view text, InputEvent& out, std::string* error) {
  std::vector<std::string_view> w = split(text);
  if (w.empty()) return fail(error, "no event");
  const Word* word = nullptr;
  for (const Word& k : kWords)
    if (w[0] == k.name) word = &k;
  if (!word) return fail(error, "unknown event '" + std::string(w[0]) + "'");
  InputEvent e;
  e.type = word->type;
  // The event word itself is counted in `w`, so three values mean four words: "down 0 10" has
  // three and is refused. It must run first in each case, since the indexing of `w` after it
  // relies on the size.
  auto count = [&](size_t n) {
    return w.size() == n + 1 ||
           fail(error, std::string(word->name) + " takes " + std::to_string(n) + " values");
  };
  // The limit kMaxId is what keeps the narrowing to int below lossless.
  auto id = [&](std::string_view t, int& into, const char* what) {
    long long v = 0;
    if (!parseInteger(t, 0, kMaxId, v))
      return fail(error, std::string(what) + " '" + std::string(t) +
                             "' is not a whole number 0 to " + std::to_string(kMaxId));
    into = static_cast<int>(v);
    return true;
  };
  auto coordinate = [&](std::string_view t, float& into) {
    if (!parseNumber(t, into) || std::fabs(into) > kMaxCoordinate)
      return fail(error, "'" + std::string(t) + "' is not a coordinate");
    return true;
  };
  switch (e.type) {
    case T::PointerDown:
    case T::PointerMove:
    case T::PointerUp:
      if (!count(3) || !id(w[1], e.id, "pointer") || !coordinate(w[2], e.pos.x) ||
          !coordinate(w[3], e.pos.y))
        return false;
      break;
    case T::KeyDown:
    case T::KeyUp:
      if (!count(1)) return false;
      e.key = keyFromName(w[1]);
      // The name must also match the one write() would produce, so each key has a single accepted
      // spelling. Buttons and axes follow the same rule.
      if (e.key == Key::Unknown || keyName(e.key) != w[1])
        return fail(error, "unknown key '" + std::string(w[1]) + "'");
      break;
    case T::PadAdded:
    case T::PadRemoved:
      if (!count(1) || !id(w[1], e.pad, "pad")) return false;
      break;
    case T::PadButtonDown:
    case T::PadButtonUp:
      if (!count(2) || !id(w[1], e.pad, "pad")) return false;
      e.button = padButtonFromName(w[2]);
      if (e.button == PadButton::Count || padButtonName(e.button) != w[2])
        return fail(error, "unknown pad button '" + std::string(w[2]) + "'");
      break;
    case T::PadAxisMoved:
      if (!count(3) || !id(w[1], e.pad, "pad")) return false;
      e.axis = padAxisFromName(w[2]);
      if (e.axis == PadAxis::Count || padAxisName(e.axis) != w[2])
        return fail(error, "unknown pad axis '" + std::string(w[2]) + "'");
      // The bounds are checked after parsing, so -1 and 1 pass and 1.01 is refused.
      if (!parseNumber(w[3], e.value) || e.value < -1 || e.value > 1)
        return fail(error, "axis value '" + std::string(w[3]) + "' is not in [-1, 1]");
      break;
    case T::FocusLost:
    case T::FocusGained:
      if (!count(0)) return false;
      break;
  }
  out = e;
  return true;
}

}  // namespace hb
