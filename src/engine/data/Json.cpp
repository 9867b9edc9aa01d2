#include "engine/data/Json.h"

#include <cmath>
#include <nlohmann/json.hpp>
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

namespace {

/// What both readers of a parse share: the first key seen twice in one object, and the
/// library's error.
struct ParseOutcome {
  std::string duplicate;
  std::string duplicateAt;  // where its object is ("W[2]"), so a long file says which one
  bool failed = false;
  size_t byte = 0;
  bool syntax = false;  // a parse error (with a place) rather than a number out of range
  std::string message;

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
    failed = true;
    byte = position;
    syntax = dynamic_cast<const nlohmann::detail::parse_error*>(&e) != nullptr;
    message = e.what();
    return false;
  }
};

/// Builds an hb::Value straight from the parser's events: no library tree in between.
struct ValueBuilder : ParseOutcome {
  Value root;
  std::vector<Value*> open;
  Value* slot = nullptr;  // where the value after a key goes

  Value* place(Value v) {
    if (open.empty()) {
      root = std::move(v);
      return &root;
    }
    Value* top = open.back();
    if (top->isArray()) {
      top->items().push_back(std::move(v));
      return &top->items().back();
    }
    *slot = std::move(v);
    return slot;
  }
  bool null() { return place(Value()), true; }
  bool boolean(bool b) { return place(Value(b)), true; }
  bool number_integer(std::int64_t n) { return place(Value(n)), true; }
  bool number_unsigned(std::uint64_t n) { return place(Value(static_cast<double>(n))), true; }
  bool number_float(double d, const std::string&) { return place(Value(d)), true; }
  bool string(std::string& s) { return place(Value(std::move(s))), true; }
  bool binary(nlohmann::json::binary_t&) { return place(Value()), true; }
  bool start_object(std::size_t) {
    open.push_back(place(Value::object()));
    return true;
  }
  // Each open container's child being read is its last one.
  std::string pathHere() const {
    std::string path;
    for (size_t i = 0; i + 1 < open.size(); ++i) {
      if (open[i]->isArray())
        path += "[" + std::to_string(open[i]->items().size() - 1) + "]";
      else
        path += (path.empty() ? "" : ".") + open[i]->members().back().first;
    }
    return path;
  }
  bool key(std::string& k) {
    auto& members = open.back()->members();
    if (duplicate.empty())
      for (const auto& m : members)
        if (m.first == k) {
          duplicate = k;
          duplicateAt = pathHere();
          break;
        }
    members.emplace_back(std::move(k), Value());
    slot = &members.back().second;
    return true;
  }
  bool end_object() {
    open.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    open.push_back(place(Value::array()));
    return true;
  }
  bool end_array() {
    open.pop_back();
    return true;
  }
};

/// Builds the library's ordered tree, noting a key given twice (the library would keep the
/// last of the two silently).
struct DocBuilder : ParseOutcome {
  using Doc = nlohmann::ordered_json;
  Doc root;
  std::vector<Doc*> open;
  Doc* slot = nullptr;

  template <class V>
  Doc* place(V&& v) {
    if (open.empty()) {
      root = Doc(std::forward<V>(v));
      return &root;
    }
    Doc* top = open.back();
    if (top->is_array()) {
      auto& a = top->get_ref<Doc::array_t&>();
      a.emplace_back(std::forward<V>(v));
      return &a.back();
    }
    *slot = Doc(std::forward<V>(v));
    return slot;
  }
  bool null() { return place(nullptr), true; }
  bool boolean(bool b) { return place(b), true; }
  bool number_integer(std::int64_t n) { return place(n), true; }
  bool number_unsigned(std::uint64_t n) { return place(n), true; }
  bool number_float(double d, const std::string&) { return place(d), true; }
  bool string(std::string& s) { return place(std::move(s)), true; }
  bool binary(nlohmann::json::binary_t&) { return place(nullptr), true; }
  bool start_object(std::size_t) {
    open.push_back(place(Doc::value_t::object));
    return true;
  }
  std::string pathHere() const {
    std::string path;
    for (size_t i = 0; i + 1 < open.size(); ++i) {
      if (open[i]->is_array())
        path += "[" + std::to_string(open[i]->size() - 1) + "]";
      else
        path += (path.empty() ? "" : ".") + open[i]->get_ref<const Doc::object_t&>().back().first;
    }
    return path;
  }
  bool key(std::string& k) {
    auto& members = open.back()->get_ref<Doc::object_t&>();
    auto [at, added] = members.emplace(std::move(k), nullptr);
    if (!added && duplicate.empty()) {
      duplicate = at->first;
      duplicateAt = pathHere();
    }
    slot = &at->second;
    return true;
  }
  bool end_object() {
    open.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    open.push_back(place(Doc::value_t::array));
    return true;
  }
  bool end_array() {
    open.pop_back();
    return true;
  }
};

/// Runs the strict parse of `text` into `out`; false with `error` set when the text is beyond
/// the limits, malformed, or gives a key twice in one object.
template <class Builder>
bool strictParse(std::string_view text, std::string_view source, Builder& out, std::string* error) {
  // Before the parser: the readers of the result recurse once per level.
  if (std::optional<std::string> beyond = JsonLimits::check(text, source)) {
    if (error) *error = std::move(*beyond);
    return false;
  }
  const std::string prefix = source.empty() ? "" : std::string(source) + ": ";
  // Plain pointers: the library reads them faster than string iterators.
  const char* begin = text.data();
  bool ok = nlohmann::ordered_json::sax_parse(begin, begin + text.size(), &out);
  if (!ok || out.failed) {
    if (!error) return false;
    if (!out.syntax) {
      *error = prefix + out.message;
      return false;
    }
    auto [line, column] = lineAndColumn(text, out.byte > 0 ? out.byte - 1 : 0);
    std::string l = std::to_string(line), c = std::to_string(column);
    *error = (source.empty() ? "line " + l + ", column " + c + ": "
                             : std::string(source) + ":" + l + ":" + c + ": ") +
             plainMessage(out.message);
    return false;
  }
  // A designer who typed a key twice meant something else.
  if (!out.duplicate.empty()) {
    if (error)
      *error = prefix + (out.duplicateAt.empty() ? "" : out.duplicateAt + ": ") + "key '" +
               out.duplicate + "' appears twice in one object";
    return false;
  }
  return true;
}

}  // namespace

std::optional<nlohmann::ordered_json> parseDocument(std::string_view text, std::string_view source,
                                                    std::string* error) {
  DocBuilder b;
  if (!strictParse(text, source, b, error)) return std::nullopt;
  return std::move(b.root);
}

std::optional<Value> parse(std::string_view text, std::string_view source, std::string* error) {
  ValueBuilder b;
  if (!strictParse(text, source, b, error)) return std::nullopt;
  return std::move(b.root);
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
