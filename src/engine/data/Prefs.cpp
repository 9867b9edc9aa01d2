#include "engine/data/Prefs.h"

#include <cmath>
#include <limits>
#include <map>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/data/Json.h"
#include "engine/data/Storage.h"

namespace hb {

using Entry = std::variant<int, float, std::string>;

struct Prefs::Store {
  explicit Store(Storage& s) : storage(s) {}
  Storage& storage;
  std::map<std::string, Entry, std::less<>> values;
  std::string folder;  // the Storage folder the values belong to; empty until first use
  bool dirty = false;
  bool fileGood = false;  // the file on disk holds every value it had when read or written
};

namespace {

using Store = Prefs::Store;

std::string fileIn(const std::string& folder) {
  return folder + "/" + Prefs::kFileName;
}

Value encode(const Store& s) {
  Value ints = Value::object(), floats = Value::object(), strings = Value::object();
  for (const auto& [key, e] : s.values) {
    if (auto* i = std::get_if<int>(&e)) {
      ints.set(key, *i);
    } else if (auto* f = std::get_if<float>(&e)) {
      // JSON has no NaN or infinity; keep them as words.
      if (std::isnan(*f))
        floats.set(key, "nan");
      else if (std::isinf(*f))
        floats.set(key, *f > 0 ? "inf" : "-inf");
      else
        floats.set(key, static_cast<double>(*f));
    } else {
      strings.set(key, std::get<std::string>(e));
    }
  }
  Value v = Value::object();
  v.set("ints", ints);
  v.set("floats", floats);
  v.set("strings", strings);
  return v;
}

// What a file holds that the store can take: every well-formed value, and a description of
// each one that is not ("int 'AllCoins' is not a whole number in range").
struct Decoded {
  std::map<std::string, Entry, std::less<>> values;
  std::vector<std::string> dropped;
};

std::optional<Entry> decodeValue(const std::string& section, const Value& value) {
  if (section == "ints") {
    double d = value.asNumber();
    if (!value.isNumber() || std::floor(d) != d || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
      return std::nullopt;
    return static_cast<int>(d);
  }
  if (section == "floats") {
    if (value.isNumber()) return static_cast<float>(value.asNumber());
    float inf = std::numeric_limits<float>::infinity();
    if (value.isString() && value.asString() == "nan")
      return std::numeric_limits<float>::quiet_NaN();
    if (value.isString() && value.asString() == "inf") return inf;
    if (value.isString() && value.asString() == "-inf") return -inf;
    return std::nullopt;
  }
  if (!value.isString()) return std::nullopt;
  return value.asString();
}

// A bad value costs only itself: the coins survive a mangled video counter.
Decoded decode(const Value& root) {
  static const char* const kWhat[][2] = {
      {"ints", "is not a whole number in range"},
      {"floats", "is not a number"},
      {"strings", "is not a string"},
  };
  Decoded out;
  for (const auto& [section, members] : root.members()) {
    const char* problem = nullptr;
    for (const auto& w : kWhat)
      if (section == w[0]) problem = w[1];
    if (!problem) {
      out.dropped.push_back("section '" + section + "' is unknown");
      continue;
    }
    if (!members.isObject()) {
      out.dropped.push_back("section '" + section + "' is not an object");
      continue;
    }
    std::string kind = section.substr(0, section.size() - 1);  // "ints" -> "int"
    for (const auto& [key, value] : members.members()) {
      if (std::optional<Entry> e = decodeValue(section, value))
        out.values[key] = std::move(*e);
      else
        out.dropped.push_back(kind + " '" + key + "' " + problem);
    }
  }
  return out;
}

void readFrom(Store& s, const std::string& folder) {
  s.values.clear();
  s.dirty = false;
  s.fileGood = false;
  s.folder = folder;
  std::string path = fileIn(folder);
  // The content of the last file that passed: the store's, or its copy's when it is damaged.
  std::optional<Value> root;
  auto parses = [&](std::string_view text, std::string* why) {
    root = json::parse(text, path, why);
    if (root && !root->isObject()) {
      *why = "not a JSON object";
      root.reset();
    }
    return root.has_value();
  };
  Storage::CheckedRead got = s.storage.readChecked(path, Prefs::kMaxFileBytes, parses);
  using Status = Storage::CheckedRead::Status;
  if (got.status == Status::Missing) return;
  std::string kept = got.keptAs.empty() ? "" : "; the file was kept as " + got.keptAs;
  if (got.status == Status::Damaged) {
    Log::error("Stored preferences in " + path + " are damaged (" + got.problem +
               "); starting with none" + kept);
    return;
  }
  if (got.status == Status::Restored) {
    Log::error("Stored preferences in " + path + " are damaged (" + got.problem +
               "); restored from their last good copy " + got.restoredFrom + kept);
    // A copy that could not be put back in place is written with the next flush.
    s.dirty = !got.restoredOnDisk;
    s.fileGood = got.restoredOnDisk;
  }
  Decoded d = decode(*root);
  s.values = std::move(d.values);
  if (got.status == Status::Good) s.fileGood = d.dropped.empty();
  if (d.dropped.empty()) return;
  // Keep the file as it was for a look; the values that were good go back at the next flush.
  std::string aside = got.status == Status::Good ? s.storage.setAside(path) : std::string();
  for (const std::string& what : d.dropped)
    Log::error("Stored preferences in " + path + ": " + what + " and was dropped" +
               (aside.empty() ? "" : "; the file was kept as " + aside));
  s.dirty = true;
}

bool writeTo(Store& s) {
  std::string path = fileIn(s.folder);
  // What is on disk was read whole or written by us: it becomes the copy to fall back on.
  if (s.fileGood) s.storage.keepCopy(path);
  // Storage reports a failing write (once until one succeeds); the changes stay pending.
  if (!s.storage.write(path, json::toText(encode(s)))) return false;
  s.dirty = false;
  s.fileGood = true;
  return true;
}

template <class T>
T get(Store& s, std::string_view key, T fallback) {
  auto it = s.values.find(key);
  if (it == s.values.end()) return fallback;
  if (auto* v = std::get_if<T>(&it->second)) return *v;
  return fallback;
}

void put(Store& s, std::string_view key, Entry e) {
  auto it = s.values.find(key);
  if (it != s.values.end()) {
    if (it->second == e && !(std::holds_alternative<float>(e) && std::isnan(std::get<float>(e))))
      return;
    it->second = std::move(e);
  } else {
    s.values.emplace(std::string(key), std::move(e));
  }
  s.dirty = true;
}

}  // namespace

Prefs::Prefs(std::shared_ptr<Storage> storage)
    : storage_(std::move(storage)), store_(std::make_unique<Store>(*storage_)) {
  // Pending changes belong to the folder they were made in: written there while it is still
  // held, before the storage moves on. The next use reads the file again, even of the same
  // folder: while it was not held another copy of the game may have changed it.
  leaving_ = storage_->beforeFolderChange([s = store_.get()] {
    if (s->dirty && !s->folder.empty()) writeTo(*s);
    s->folder.clear();
  });
}

Prefs::Prefs(Services& services) : Prefs(services.share<Storage>()) {}

Prefs::~Prefs() {
  storage_->forgetFolderChange(leaving_);
}

// The store for the current Storage folder, read on first use and after a folder change.
Prefs::Store& Prefs::bound() {
  Store& s = *store_;
  const std::string& folder = storage_->folder();
  if (s.folder != folder) readFrom(s, folder);
  return s;
}

int Prefs::getInt(std::string_view key, int fallback) {
  return get<int>(bound(), key, fallback);
}
float Prefs::getFloat(std::string_view key, float fallback) {
  return get<float>(bound(), key, fallback);
}
std::string Prefs::getString(std::string_view key, std::string_view fallback) {
  return get<std::string>(bound(), key, std::string(fallback));
}

void Prefs::setInt(std::string_view key, int value) {
  put(bound(), key, value);
}
void Prefs::setFloat(std::string_view key, float value) {
  put(bound(), key, value);
}
void Prefs::setString(std::string_view key, std::string_view value) {
  put(bound(), key, std::string(value));
}

bool Prefs::hasKey(std::string_view key) {
  return bound().values.count(key) > 0;
}

void Prefs::deleteKey(std::string_view key) {
  Store& s = bound();
  auto it = s.values.find(key);
  if (it == s.values.end()) return;
  s.values.erase(it);
  s.dirty = true;
}

void Prefs::deleteAll() {
  Store& s = bound();
  if (s.values.empty()) return;
  s.values.clear();
  s.dirty = true;
}

bool Prefs::flush() {
  Store& s = bound();
  return !s.dirty || writeTo(s);
}

bool Prefs::dirty() {
  return bound().dirty;
}

void Prefs::reload() {
  readFrom(*store_, storage_->folder());
}

}  // namespace hb
