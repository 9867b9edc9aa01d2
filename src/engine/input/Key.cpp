/*
 * Translates keys, controller buttons and axes to and from the names used in data. Each lookup by
 * name ignores case and tries the enum's own names first; keys and buttons then try a table of
 * aliases, and keys finally the digit forms. A failed lookup gives Key::Unknown for keys but Count
 * for buttons and axes, whose value 0 is a real entry. The load checks run the same lookups, so a
 * name passes exactly when it is empty or resolves.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>
#include <iterator>

#include "engine/core/Reflection.h"

namespace hb {

namespace {

// Entry i names the Key whose value is i, so a new key needs its name at the same position here as
// in the enum. Too many names fail to compile, but too few leave null pointers at the end, from
// which sameName's string_view cannot be built.
const std::array<const char*, static_cast<size_t>(Key::Count)>& keyNames() {
  static const std::array<const char*, static_cast<size_t>(Key::Count)> names = {
      "Unknown",   "A",         "B",        "C",         "D",         "E",          "F",
      "G",         "H",         "I",        "J",         "K",         "L",          "M",
      "N",         "O",         "P",        "Q",         "R",         "S",          "T",
      "U",         "V",         "W",        "X",         "Y",         "Z",          "Num0",
      "Num1",      "Num2",      "Num3",     "Num4",      "Num5",      "Num6",       "Num7",
      "Num8",      "Num9",      "Up",       "Down",      "Left",      "Right",      "Space",
      "Return",    "Escape",    "Tab",      "Backspace", "LeftShift", "RightShift", "LeftCtrl",
      "RightCtrl", "LeftAlt",   "RightAlt", "F1",        "F2",        "F3",         "F4",
      "F5",        "F6",        "F7",       "F8",        "F9",        "F10",        "F11",
      "F12",       "Kp0",       "Kp1",      "Kp2",       "Kp3",       "Kp4",        "Kp5",
      "Kp6",       "Kp7",       "Kp8",      "Kp9",       "KpEnter",   "Comma",      "Period",
      "Slash",     "Semicolon", "Minus",    "Equals"};
  return names;
}

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // tolower is defined only for EOF and values that fit an unsigned char, and a plain char can be
  // negative, hence the casts.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// One extra name for a code. Several entries may share a code, since the tables are read only from
// name to code.
template <class Code>
struct Alias {
  const char* name;
  Code code;
};

// Other names people write for the same keys: long and short forms of the arrows, modifiers,
// keypad Enter and the rest, and the characters of the punctuation keys. Digits are handled
// apart ("1", "Digit1", "Keypad1", "Numpad1": digitKey).
constexpr Alias<Key> kKeyAliases[] = {
    {"Enter", Key::Return},
    {"Esc", Key::Escape},
    {"Spacebar", Key::Space},
    {"ArrowUp", Key::Up},
    {"ArrowDown", Key::Down},
    {"ArrowLeft", Key::Left},
    {"ArrowRight", Key::Right},
    {"UpArrow", Key::Up},
    {"DownArrow", Key::Down},
    {"LeftArrow", Key::Left},
    {"RightArrow", Key::Right},
    {"LShift", Key::LeftShift},
    {"RShift", Key::RightShift},
    {"LCtrl", Key::LeftCtrl},
    {"RCtrl", Key::RightCtrl},
    {"LeftControl", Key::LeftCtrl},
    {"RightControl", Key::RightCtrl},
    {"LAlt", Key::LeftAlt},
    {"RAlt", Key::RightAlt},
    {"KeypadEnter", Key::KpEnter},
    {"NumpadEnter", Key::KpEnter},
    {",", Key::Comma},
    {".", Key::Period},
    {"/", Key::Slash},
    {";", Key::Semicolon},
    {"-", Key::Minus},
    {"=", Key::Equals},
};

// "1" or "Digit1" is the digit key Num1; "Keypad1" or "Numpad1" the keypad's Kp1.
Key digitKey(std::string_view name) {
  // Matches the prefix plus exactly one more character: "Keypad1" has 6 + 1 and passes, "Keypad12"
  // has 8 and does not.
  auto startsWith = [&](std::string_view prefix) {
    return name.size() == prefix.size() + 1 && sameName(name.substr(0, prefix.size()), prefix);
  };
  // back() must not be called on an empty name; the 0 used instead lies below '0' and ends as
  // Unknown.
  char d = name.empty() ? 0 : name.back();
  if (d < '0' || d > '9') return Key::Unknown;
  int n = d - '0';
  // Adding n relies on Num0 to Num9, and likewise Kp0 to Kp9, being consecutive in Key. "Digit7"
  // gives n = 7 and so Num0 + 7, which is Num7.
  if (name.size() == 1 || startsWith("Digit"))
    return static_cast<Key>(static_cast<int>(Key::Num0) + n);
  if (startsWith("Keypad") || startsWith("Numpad"))
    return static_cast<Key>(static_cast<int>(Key::Kp0) + n);
  return Key::Unknown;
}

constexpr const char* kPadNames[] = {"A",
                                     "B",
                                     "X",
                                     "Y",
                                     "Back",
                                     "Guide",
                                     "Start",
                                     "LeftStick",
                                     "RightStick",
                                     "LeftShoulder",
                                     "RightShoulder",
                                     "DpadUp",
                                     "DpadDown",
                                     "DpadLeft",
                                     "DpadRight"};
// This catches a missing or surplus name but not a wrong order: the index in kPadNames is the
// button's value.
static_assert(std::size(kPadNames) == static_cast<size_t>(PadButton::Count));

// The face buttons by where they sit, the usual short names of the shoulders and sticks, and
// the d-pad by direction alone.
constexpr Alias<PadButton> kPadAliases[] = {
    {"South", PadButton::A},          {"East", PadButton::B},
    {"West", PadButton::X},           {"North", PadButton::Y},
    {"Select", PadButton::Back},      {"Home", PadButton::Guide},
    {"Menu", PadButton::Start},       {"LS", PadButton::LeftStick},
    {"RS", PadButton::RightStick},    {"LB", PadButton::LeftShoulder},
    {"RB", PadButton::RightShoulder}, {"Up", PadButton::DpadUp},
    {"Down", PadButton::DpadDown},    {"Left", PadButton::DpadLeft},
    {"Right", PadButton::DpadRight},
};

}  // namespace

Key keyFromName(std::string_view name) {
  const auto& n = keyNames();
  // Starts at 1 to skip "Unknown", which then matches no alias or digit form and still comes back
  // as Key::Unknown.
  for (size_t i = 1; i < n.size(); ++i)
    if (sameName(name, n[i])) return static_cast<Key>(i);
  for (const auto& a : kKeyAliases)
    if (sameName(name, a.name)) return a.code;
  return digitKey(name);
}

std::string keyName(Key k) {
  auto i = static_cast<size_t>(k);
  // A negative value turns into a huge size_t, so this one comparison guards both ends of the
  // table.
  return i < keyNames().size() ? keyNames()[i] : "Unknown";
}

namespace {

const char* const kPadAxisNames[] = {"LeftX",  "LeftY",       "RightX",
                                     "RightY", "TriggerLeft", "TriggerRight"};
// As with the buttons, the order must follow PadAxis; only the number of names is checked here.
static_assert(std::size(kPadAxisNames) == static_cast<size_t>(PadAxis::Count));

}  // namespace

PadButton padButtonFromName(std::string_view name) {
  // Starts at 0 because A is a real button. Keys have their own tables, so "Up" means DpadUp here
  // and the arrow key in keyFromName.
  for (size_t i = 0; i < std::size(kPadNames); ++i)
    if (sameName(name, kPadNames[i])) return static_cast<PadButton>(i);
  for (const auto& a : kPadAliases)
    if (sameName(name, a.name)) return a.code;
  return PadButton::Count;
}

std::string padButtonName(PadButton b) {
  auto i = static_cast<size_t>(b);
  // "Unknown" names no button, so padButtonFromName turns it back into Count.
  return i < std::size(kPadNames) ? kPadNames[i] : "Unknown";
}

PadAxis padAxisFromName(std::string_view name) {
  for (int i = 0; i < static_cast<int>(PadAxis::Count); ++i)
    if (sameName(name, kPadAxisNames[i])) return static_cast<PadAxis>(i);
  return PadAxis::Count;
}

std::string padAxisName(PadAxis a) {
  auto i = static_cast<size_t>(a);
  return i < std::size(kPadAxisNames) ? kPadAxisNames[i] : "Count";
}

bool checkKeyName(const std::string& name, LoadContext& c) {
  // The literal name "Unknown" is rejected like a misspelling, because both resolve to
  // Key::Unknown.
  if (name.empty() || keyFromName(name) != Key::Unknown) return true;
  c.fail("unknown key name '" + name + "'");
  return false;
}

bool checkPadButtonName(const std::string& name, LoadContext& c) {
  if (name.empty() || padButtonFromName(name) != PadButton::Count) return true;
  c.fail("unknown controller button name '" + name + "'");
  return false;
}

}  // namespace hb
