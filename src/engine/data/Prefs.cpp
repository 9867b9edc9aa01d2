#include "engine/data/Prefs.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <variant>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/Storage.h"

namespace hb {

namespace {

using Entry = std::variant<int, float, std::string>;

struct Store {
  std::map<std::string, Entry, std::less<>> values;
  std::string folder;  // the Storage folder the values belong to; empty until first use
  bool dirty = false;
  bool writeFailed = false;  // the last write failed: log again only after a success
};

Store& store() {
  static Store s;
  return s;
}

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

// Fills `out` from the file's content; false with a reason when it does not have our shape.
bool decode(const Value& v, std::map<std::string, Entry, std::less<>>& out, std::string& why) {
  if (!v.isObject()) {
    why = "not a JSON object";
    return false;
  }
  for (const auto& [section, members] : v.members()) {
    if (section != "ints" && section != "floats" && section != "strings") {
      why = "unknown section '" + section + "'";
      return false;
    }
    if (!members.isObject()) {
      why = "section '" + section + "' is not an object";
      return false;
    }
    for (const auto& [key, value] : members.members()) {
      if (section == "ints") {
        double d = value.asNumber();
        if (!value.isNumber() || std::floor(d) != d || d < std::numeric_limits<int>::min() ||
            d > std::numeric_limits<int>::max()) {
          why = "int '" + key + "' is not a whole number in range";
          return false;
        }
        out[key] = static_cast<int>(d);
      } else if (section == "floats") {
        if (value.isNumber()) {
          out[key] = static_cast<float>(value.asNumber());
        } else if (value.isString() && value.asString() == "nan") {
          out[key] = std::numeric_limits<float>::quiet_NaN();
        } else if (value.isString() && (value.asString() == "inf" || value.asString() == "-inf")) {
          float inf = std::numeric_limits<float>::infinity();
          out[key] = value.asString() == "inf" ? inf : -inf;
        } else {
          why = "float '" + key + "' is not a number";
          return false;
        }
      } else {
        if (!value.isString()) {
          why = "string '" + key + "' is not a string";
          return false;
        }
        out[key] = value.asString();
      }
    }
  }
  return true;
}

void readFrom(Store& s, const std::string& folder) {
  s.values.clear();
  s.dirty = false;
  s.writeFailed = false;
  s.folder = folder;
  std::string path = fileIn(folder);
  if (!Storage::exists(path)) return;
  std::string why;
  std::optional<std::string> text = Storage::read(path);
  std::optional<Value> v;
  if (!text)
    why = "cannot read it";
  else
    v = json::parse(*text, path, &why);
  std::map<std::string, Entry, std::less<>> values;
  if (v && decode(*v, values, why)) {
    s.values = std::move(values);
    return;
  }
  // Keep the damaged file for a look, out of the way, so the next start does not trip on it.
  std::string aside = path + ".damaged";
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  Log::error("Stored preferences in " + path + " are damaged (" + why + "); starting with none" +
             (ec ? std::string() : "; the file was kept as " + aside));
}

bool writeTo(Store& s) {
  std::string why;
  if (!Storage::write(fileIn(s.folder), json::toText(encode(s)), &why)) {
    if (!s.writeFailed)
      Log::error("Stored preferences not written to " + fileIn(s.folder) + ": " + why);
    s.writeFailed = true;
    return false;
  }
  s.dirty = false;
  s.writeFailed = false;
  return true;
}

// The store for the current Storage folder, read on first use and after a folder change.
Store& bound() {
  Store& s = store();
  const std::string& folder = Storage::folder();
  if (s.folder != folder) {
    if (s.dirty && !s.folder.empty()) writeTo(s);
    readFrom(s, folder);
  }
  return s;
}

template <class T>
T get(std::string_view key, T fallback) {
  Store& s = bound();
  auto it = s.values.find(key);
  if (it == s.values.end()) return fallback;
  if (auto* v = std::get_if<T>(&it->second)) return *v;
  return fallback;
}

void put(std::string_view key, Entry e) {
  Store& s = bound();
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

int Prefs::getInt(std::string_view key, int fallback) {
  return get<int>(key, fallback);
}
float Prefs::getFloat(std::string_view key, float fallback) {
  return get<float>(key, fallback);
}
std::string Prefs::getString(std::string_view key, std::string_view fallback) {
  return get<std::string>(key, std::string(fallback));
}

void Prefs::setInt(std::string_view key, int value) {
  put(key, value);
}
void Prefs::setFloat(std::string_view key, float value) {
  put(key, value);
}
void Prefs::setString(std::string_view key, std::string_view value) {
  put(key, std::string(value));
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
  readFrom(store(), Storage::folder());
}

}  // namespace hb
