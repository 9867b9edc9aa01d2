// libFuzzer target for stored preferences: every input is a prefs.json in a scratch data folder,
// read as the game reads it at start. A damaged file must be moved aside unchanged. What the
// store keeps of any input must write back and read back the same: every key the written file holds
// reads the same values before and after the re-read, and writing again gives the same text.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzFolder.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/Prefs.h"
#include "engine/data/Storage.h"

namespace {

using hb::fuzz::check;

// What the store answers for one key, through every typed getter.
struct Reading {
  bool present;
  int i;
  float f;
  std::string s;
  bool operator==(const Reading& o) const {
    bool sameFloat = f == o.f || (std::isnan(f) && std::isnan(o.f));
    return present == o.present && i == o.i && sameFloat && s == o.s;
  }
};

Reading readKey(hb::Prefs& prefs, const std::string& key) {
  return {prefs.hasKey(key), prefs.getInt(key, -7), prefs.getFloat(key, -7.5f),
          prefs.getString(key,
                          "\x01"
                          "absent")};
}

// Every key of every section of a file the store wrote.
std::vector<std::string> keysIn(const std::string& text) {
  std::string why;
  std::optional<hb::Value> v = hb::json::parse(text, "written prefs", &why);
  check(v && v->isObject());
  std::vector<std::string> keys;
  for (const auto& [section, members] : v->members())
    if (members.isObject())
      for (const auto& [key, value] : members.members()) keys.push_back(key);
  return keys;
}

// Marks the store changed without changing what it holds, so that flush() writes it.
constexpr const char* kProbe =
    "\x01"
    "fuzz-probe";
void touch(hb::Prefs& prefs) {
  prefs.setInt(kProbe, 1);
  prefs.deleteKey(kProbe);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace hb;
  static fuzz::FuzzFolder dir;
  static auto storage = std::make_shared<Storage>();
  static Prefs prefs(storage);
  static const bool ready = (Log::setEcho(false), storage->setFolder(dir.path()));
  check(ready);

  const std::string file = dir / Prefs::kFileName, aside = file + ".damaged";
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::error_code ec;
  // Each input is a first start: no damaged copy, no last good copy to restore from.
  std::filesystem::remove(aside, ec);
  std::filesystem::remove(file + ".bak", ec);
  dir.write(Prefs::kFileName, input);
  prefs.reload();
  // Whatever is set aside is the input itself, byte for byte; what the store kept of it (all
  // of it, the good keys of a partly bad file, or nothing) must then round-trip.
  if (std::filesystem::exists(aside))
    check(dir.read(Prefs::kFileName + std::string(".damaged")) == input);
  std::filesystem::remove(aside, ec);
  if (prefs.hasKey(kProbe)) return 0;

  touch(prefs);
  check(prefs.flush());
  const std::string written = dir.read(Prefs::kFileName);
  std::vector<std::string> keys = keysIn(written);
  std::vector<Reading> before;
  for (const std::string& k : keys) {
    before.push_back(readKey(prefs, k));
    check(before.back().present);
  }

  prefs.reload();
  check(!std::filesystem::exists(aside));
  for (size_t i = 0; i < keys.size(); ++i) check(readKey(prefs, keys[i]) == before[i]);
  touch(prefs);
  check(prefs.flush());
  check(dir.read(Prefs::kFileName) == written);
  return 0;
}
