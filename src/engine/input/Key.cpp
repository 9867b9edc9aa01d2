#include "engine/input/Key.h"

#include <array>
#include <cctype>

namespace hb {

namespace {

const std::array<const char*, static_cast<size_t>(Key::Count)>& keyNames() {
  static const std::array<const char*, static_cast<size_t>(Key::Count)> names = {
      "Unknown",   "A",         "B",        "C",         "D",         "E",          "F",
      "G",         "H",         "I",        "J",         "K",         "L",          "M",
      "N",         "O",         "P",        "Q",         "R",         "S",          "T",
      "U",         "V",         "W",        "X",         "Y",         "Z",          "0",
      "1",         "2",         "3",        "4",         "5",         "6",          "7",
      "8",         "9",         "Up",       "Down",      "Left",      "Right",      "Space",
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
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

Key keyFromName(std::string_view name) {
  const auto& n = keyNames();
  for (size_t i = 1; i < n.size(); ++i)
    if (sameName(name, n[i])) return static_cast<Key>(i);
  // The digit row also goes by its enum names ("Num1"), as data files write it.
  if (name.size() == 4 && sameName(name.substr(0, 3), "Num") && name[3] >= '0' && name[3] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Num0) + (name[3] - '0'));
  if (sameName(name, "Enter")) return Key::Return;
  if (sameName(name, "Esc")) return Key::Escape;
  return Key::Unknown;
}

std::string keyName(Key k) {
  auto i = static_cast<size_t>(k);
  return i < keyNames().size() ? keyNames()[i] : "Unknown";
}

namespace {

const char* const kPadButtonNames[] = {"A",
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
const char* const kPadAxisNames[] = {"LeftX",  "LeftY",       "RightX",
                                     "RightY", "TriggerLeft", "TriggerRight"};
static_assert(std::size(kPadButtonNames) == static_cast<size_t>(PadButton::Count));
static_assert(std::size(kPadAxisNames) == static_cast<size_t>(PadAxis::Count));

}  // namespace

PadButton padButtonFromName(std::string_view name) {
  for (int i = 0; i < static_cast<int>(PadButton::Count); ++i)
    if (sameName(name, kPadButtonNames[i])) return static_cast<PadButton>(i);
  return PadButton::Count;
}

std::string padButtonName(PadButton b) {
  auto i = static_cast<size_t>(b);
  return i < std::size(kPadButtonNames) ? kPadButtonNames[i] : "Count";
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

}  // namespace hb
