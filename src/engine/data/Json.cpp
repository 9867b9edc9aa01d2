#include "engine/data/Json.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/AtomicFile.h"
#include "engine/data/JsonLimits.h"

namespace hb::json {

namespace {

template <class J>
Value convert(const J& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null:
      return Value();
    case nlohmann::json::value_t::boolean:
      return Value(j.template get<bool>());
    case nlohmann::json::value_t::number_integer:
      return Value(static_cast<int64_t>(j.template get<int64_t>()));
    case nlohmann::json::value_t::number_unsigned:
      return Value(static_cast<double>(j.template get<uint64_t>()));
    case nlohmann::json::value_t::number_float:
      return Value(j.template get<double>());
    case nlohmann::json::value_t::string:
      return Value(j.template get<std::string>());
    case nlohmann::json::value_t::array: {
      Value a = Value::array();
      a.items().reserve(j.size());
      for (const auto& e : j) a.push(convert(e));
      return a;
    }
    case nlohmann::json::value_t::object: {
      Value o = Value::object();
      o.members().reserve(j.size());
      for (auto it = j.begin(); it != j.end(); ++it)
        o.members().emplace_back(it.key(), convert(it.value()));
      return o;
    }
    default:
      return Value();  // binary and discarded values never come out of a text parse
  }
}

// 2^53: beyond it a double no longer holds every whole number.
constexpr double kExactIntegers = 9007199254740992.0;

std::pair<size_t, size_t> lineAndColumn(std::string_view text, size_t byte) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

// Drops the library's "[json.exception.parse_error.101] parse error at line 3, column 5: " prefix.
std::string plainMessage(const std::string& what) {
  size_t colon = what.find(": ");
  std::string rest = colon == std::string::npos ? what : what.substr(colon + 2);
  return rest;
}

}  // namespace

Value fromJson(const nlohmann::json& j) {
  return convert(j);
}
Value fromJson(const nlohmann::ordered_json& j) {
  return convert(j);
}

nlohmann::ordered_json toJson(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Null:
      return nullptr;
    case Value::Kind::Bool:
      return v.asBool();
    case Value::Kind::Number: {
      double d = v.asNumber();
      if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < kExactIntegers)
        return static_cast<int64_t>(d);
      return d;  // non-finite numbers come out as null: JSON has no word for them
    }
    case Value::Kind::String:
      return v.asString();
    case Value::Kind::Array: {
      auto a = nlohmann::ordered_json::array();
      for (const auto& e : v.items()) a.push_back(toJson(e));
      return a;
    }
    case Value::Kind::Object: {
      auto o = nlohmann::ordered_json::object();
      for (const auto& [k, e] : v.members()) o[k] = toJson(e);
      return o;
    }
  }
  return nullptr;
}

std::optional<nlohmann::ordered_json> parseDocument(std::string_view text, std::string_view source,
                                                    std::string* error) {
  // Before the parser: the conversion below recurses once per level.
  if (std::optional<std::string> beyond = JsonLimits::check(text, source)) {
    if (error) *error = std::move(*beyond);
    return std::nullopt;
  }
  const std::string prefix = source.empty() ? "" : std::string(source) + ": ";
  // The library keeps the last of two equal keys; a designer who typed one twice meant
  // something else, so that is an error here, naming where the object is ("W[2]"). One frame
  // per open object or array: its keys so far, or the index of its next item.
  struct Open {
    bool array = false;
    std::unordered_set<std::string> keys;
    std::string key;  // the key whose value is being read
    size_t next = 0;
  };
  std::vector<Open> open;
  std::string duplicate, duplicateAt;
  auto pathHere = [&] {
    std::string path;
    for (size_t i = 0; i + 1 < open.size(); ++i) {
      if (open[i].array)
        path += "[" + std::to_string(open[i].next - 1) + "]";
      else
        path += (path.empty() ? "" : ".") + open[i].key;
    }
    return path;
  };
  auto watch = [&](int, nlohmann::ordered_json::parse_event_t event,
                   nlohmann::ordered_json& parsed) {
    using E = nlohmann::ordered_json::parse_event_t;
    // An item of an array starts: the array counts it.
    if ((event == E::object_start || event == E::array_start || event == E::value) &&
        !open.empty() && open.back().array)
      ++open.back().next;
    if (event == E::object_start || event == E::array_start) {
      open.emplace_back();
      open.back().array = event == E::array_start;
    } else if (event == E::object_end || event == E::array_end) {
      if (!open.empty()) open.pop_back();
    } else if (event == E::key && !open.empty()) {
      const auto& key = parsed.template get_ref<const std::string&>();
      open.back().key = key;
      if (!open.back().keys.insert(key).second && duplicate.empty()) {
        duplicate = key;
        duplicateAt = pathHere();
      }
    }
    return true;
  };
  try {
    auto j = nlohmann::ordered_json::parse(text.begin(), text.end(), watch);
    if (!duplicate.empty()) {
      if (error)
        *error = prefix + (duplicateAt.empty() ? "" : duplicateAt + ": ") + "key '" + duplicate +
                 "' appears twice in one object";
      return std::nullopt;
    }
    return j;
  } catch (const nlohmann::json::parse_error& e) {
    auto [line, column] = lineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0);
    if (error) {
      std::string l = std::to_string(line), c = std::to_string(column);
      *error = (source.empty() ? "line " + l + ", column " + c + ": "
                               : std::string(source) + ":" + l + ":" + c + ": ") +
               plainMessage(e.what());
    }
  } catch (const std::exception& e) {
    if (error) *error = prefix + e.what();
  }
  return std::nullopt;
}

std::optional<Value> parse(std::string_view text, std::string_view source, std::string* error) {
  std::optional<nlohmann::ordered_json> j = parseDocument(text, source, error);
  if (!j) return std::nullopt;
  return convert(*j);
}

std::optional<Value> readFile(const std::string& path, std::string* error) {
  std::optional<std::string> text = JsonLimits::readFile(path, error);
  if (!text) return std::nullopt;
  return parse(*text, path, error);
}

std::string toText(const Value& v, int indent) {
  // Replace invalid UTF-8 rather than throw: a dump must never take the run down.
  return toJson(v).dump(indent, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool writeFile(const Value& v, const std::string& path, std::string* error) {
  return writeFileAtomically(path, toText(v), error);
}

}  // namespace hb::json

namespace hb {

bool writeJson(const Value& v, const std::string& path, std::string* error) {
  std::string why;
  if (json::writeFile(v, path, &why)) return true;
  Log::error("cannot write " + path + ": " + why);
  if (error) *error = why;
  return false;
}

}  // namespace hb
