#include "progression/SaveRecords.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <tuple>
#include <type_traits>

#include "engine/data/JsonLimits.h"
#include "engine/data/nrbf/Decoder.h"
#include "engine/data/nrbf/Encoder.h"

namespace hb::saves {

using nrbf::ClassObject;
using nrbf::fail;
using nrbf::Member;
using nrbf::PrimitiveType;
using nrbf::Result;
using nrbf::TypeInfo;
using nrbf::Value;
using Json = nlohmann::json;

namespace {

constexpr std::string_view kRecordNames[] = {"WeaponData", "SkinData",    "PowerData",
                                             "QuestData",  "SettingData", "StarData"};
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
constexpr std::string_view kIntListName =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
// The most a list grows its array to by doubling.
constexpr int32_t kMaxListGrowth = 0x7FEFFFFF;

// ---- member descriptions ------------------------------------------------------------------

template <class C, class T>
struct Field {
  const char* name;
  T C::*ptr;
};
template <class C, class T>
constexpr Field<C, T> field(const char* name, T C::*ptr) {
  return {name, ptr};
}

template <class C>
struct Fields;
template <>
struct Fields<weapon> {
  static constexpr const char* name = "weapon";
  static constexpr auto list =
      std::make_tuple(field("id", &weapon::id), field("checkBuy", &weapon::checkBuy),
                      field("checkUse", &weapon::checkUse), field("damage", &weapon::damage),
                      field("damageSkill", &weapon::damageSkill));
};
template <>
struct Fields<skin> {
  static constexpr const char* name = "skin";
  static constexpr auto list =
      std::make_tuple(field("id", &skin::id), field("HP", &skin::HP),
                      field("checkBuy", &skin::checkBuy), field("checkUse", &skin::checkUse));
};
template <>
struct Fields<power> {
  static constexpr const char* name = "power";
  static constexpr auto list =
      std::make_tuple(field("id", &power::id), field("number", &power::number));
};
template <>
struct Fields<quest> {
  static constexpr const char* name = "quest";
  static constexpr auto list = std::make_tuple(
      field("id", &quest::id), field("number", &quest::number), field("nowDay", &quest::nowDay),
      field("CheckClaim", &quest::CheckClaim), field("CheckReceived", &quest::CheckReceived));
};
template <>
struct Fields<SettingData> {
  static constexpr const char* name = "SettingData";
  static constexpr auto list = std::make_tuple(field("sounds", &SettingData::sounds),
                                               field("Vibration", &SettingData::Vibration),
                                               field("leftC", &SettingData::leftC));
};

// The list records: which member holds the list and of what.
template <class R>
struct ListOf;
template <>
struct ListOf<WeaponData> {
  using Entry = weapon;
  static constexpr const char* member = "W";
  static constexpr auto items = &WeaponData::W;
  static constexpr auto layout = &WeaponData::WLayout;
};
template <>
struct ListOf<SkinData> {
  using Entry = skin;
  static constexpr const char* member = "W";
  static constexpr auto items = &SkinData::W;
  static constexpr auto layout = &SkinData::WLayout;
};
template <>
struct ListOf<PowerData> {
  using Entry = power;
  static constexpr const char* member = "P";
  static constexpr auto items = &PowerData::P;
  static constexpr auto layout = &PowerData::PLayout;
};
template <>
struct ListOf<QuestData> {
  using Entry = quest;
  static constexpr const char* member = "Q";
  static constexpr auto items = &QuestData::Q;
  static constexpr auto layout = &QuestData::QLayout;
};
template <>
struct ListOf<StarData> {
  using Entry = int32_t;
  static constexpr const char* member = "Star";
  static constexpr auto items = &StarData::Star;
  static constexpr auto layout = &StarData::StarLayout;
};

template <class R>
std::string_view nameOfRecord() {
  return kRecordNames[AnyRecord(std::in_place_type<R>).index()];
}

template <class Entry>
std::string entryName() {
  if constexpr (std::is_same_v<Entry, int32_t>)
    return "System.Int32";
  else
    return Fields<Entry>::name;
}

// ---- scalar members: type, graph value, JSON ----------------------------------------------

TypeInfo typeOf(const bool*) {
  return TypeInfo::of(PrimitiveType::Boolean);
}
TypeInfo typeOf(const int32_t*) {
  return TypeInfo::of(PrimitiveType::Int32);
}
TypeInfo typeOf(const float*) {
  return TypeInfo::of(PrimitiveType::Single);
}
TypeInfo typeOf(const std::optional<std::string>*) {
  return TypeInfo::string();
}

Value valueOf(bool v) {
  return Value(v);
}
Value valueOf(int32_t v) {
  return Value(v);
}
Value valueOf(float v) {
  return Value(v);
}
Value valueOf(const std::optional<std::string>& v) {
  return v ? Value(*v) : Value(nrbf::Null{});
}

template <class T>
bool readScalar(const Member& m, T& out) {
  if (!(m.type == typeOf(static_cast<const T*>(nullptr)))) return false;
  if constexpr (std::is_same_v<T, std::optional<std::string>>) {
    if (m.value.isNull()) {
      out.reset();
      return true;
    }
    if (!m.value.as<std::string>()) return false;
    out = *m.value.as<std::string>();
    return true;
  } else {
    if (!m.value.as<T>()) return false;
    out = *m.value.as<T>();
    return true;
  }
}

void appendQuoted(std::string& out, std::string_view s) {
  out += '"';
  for (char ch : s) {
    auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

void appendJson(std::string& out, bool v) {
  out += v ? "true" : "false";
}
void appendJson(std::string& out, int32_t v) {
  out += std::to_string(v);
}
void appendJson(std::string& out, float v) {
  out += formatSingle(v);
}
void appendJson(std::string& out, const std::optional<std::string>& v) {
  if (v)
    appendQuoted(out, *v);
  else
    out += "null";
}

bool fromJson(const Json& j, bool& out) {
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}
bool fromJson(const Json& j, int32_t& out) {
  if (j.is_number_integer()) {
    if (j.is_number_unsigned()) {
      auto u = j.get<uint64_t>();
      if (u > uint64_t(std::numeric_limits<int32_t>::max())) return false;
      out = int32_t(u);
      return true;
    }
    auto v = j.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
      return false;
    out = int32_t(v);
    return true;
  }
  // A bare -0 reaches us as the float -0.0 (see caseFromJson); as an integer it is 0.
  if (j.is_number_float() && j.get<double>() == 0 && std::signbit(j.get<double>())) {
    out = 0;
    return true;
  }
  return false;
}
bool fromJson(const Json& j, float& out) {
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    uint32_t bits;
    if (s == "NaN")
      bits = 0xFFC00000u;  // the runtime's NaN
    else if (s == "Infinity")
      bits = 0x7F800000u;
    else if (s == "-Infinity")
      bits = 0xFF800000u;
    else
      return false;
    std::memcpy(&out, &bits, 4);
    return true;
  }
  if (!j.is_number()) return false;
  double d = j.get<double>();
  // Doubles at or past the midpoint between the largest single and 2^128 round to infinity,
  // which the JSON form writes as a string; refuse them rather than guess.
  if (!(std::fabs(d) < 3.4028235677973366e38)) return false;
  out = static_cast<float>(d);
  return true;
}
bool fromJson(const Json& j, std::optional<std::string>& out) {
  if (j.is_null()) {
    out.reset();
    return true;
  }
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}

// ---- classes with fields: the list entries and SettingData ---------------------------------

template <class C>
ClassObject classOf(const C& object, std::string_view library) {
  ClassObject c{Fields<C>::name, std::string(library), {}};
  std::apply(
      [&](const auto&... f) {
        (c.members.push_back(Member{f.name, typeOf(&(object.*f.ptr)), valueOf(object.*f.ptr)}),
         ...);
      },
      Fields<C>::list);
  return c;
}

template <class C>
bool fieldsFrom(const ClassObject& c, C& out, std::string& error) {
  if (c.name != Fields<C>::name || !c.library) {
    error = "an object of class " + c.name + " where a " + Fields<C>::name + " belongs";
    return false;
  }
  bool ok = true;
  std::apply(
      [&](const auto&... f) {
        auto one = [&](const auto& fld) {
          if (!ok) return;
          const Member* m = c.find(fld.name);
          if (!m) return;  // a missing member keeps its default, as the runtime does
          if (!readScalar(*m, out.*fld.ptr)) {
            error = std::string(Fields<C>::name) + "." + fld.name + " does not have its type";
            ok = false;
          }
        };
        (one(f), ...);
      },
      Fields<C>::list);
  return ok;
}

template <class C>
void fieldsJson(std::string& out, const C& object, const char* open, const char* sep,
                const char* close) {
  out += open;
  bool first = true;
  std::apply(
      [&](const auto&... f) {
        auto one = [&](const auto& fld) {
          if (!first) out += sep;
          first = false;
          appendQuoted(out, fld.name);
          out += ": ";
          appendJson(out, object.*fld.ptr);
        };
        (one(f), ...);
      },
      Fields<C>::list);
  out += close;
}

template <class C>
bool fieldsFromJson(const Json& j, C& out, const std::string& path, std::string& error) {
  if (!j.is_object()) {
    error = path + " must be an object";
    return false;
  }
  bool ok = true;
  size_t matched = 0;
  std::apply(
      [&](const auto&... f) {
        auto one = [&](const auto& fld) {
          if (!ok) return;
          auto it = j.find(fld.name);
          if (it == j.end()) {
            error = path + "." + fld.name + " is missing";
            ok = false;
          } else if (!fromJson(*it, out.*fld.ptr)) {
            error = path + "." + fld.name + " does not have its type";
            ok = false;
          }
          ++matched;
        };
        (one(f), ...);
      },
      Fields<C>::list);
  if (ok && matched != j.size()) {
    error = path + " has a member that " + Fields<C>::name + " does not have";
    ok = false;
  }
  return ok;
}

// ---- lists ----------------------------------------------------------------------------------

int32_t grownCapacity(int32_t capacity, size_t count) {
  int64_t c = capacity;
  while (c < int64_t(count)) {
    // One Add at a time: an empty array becomes 4, a full one doubles.
    int64_t next = c == 0 ? 4 : c * 2;
    if (next > kMaxListGrowth) next = kMaxListGrowth;
    if (next <= c) next = int64_t(count);
    c = next;
  }
  return int32_t(c);
}

// The capacity and version a record's list is written with.
bool effectiveLayout(const ListLayout& layout, size_t count, int32_t& capacity, int32_t& version,
                     std::string& error) {
  if (count > size_t(std::numeric_limits<int32_t>::max())) {
    error = "the list has too many entries";
    return false;
  }
  capacity = layout.capacity < 0 ? grownCapacity(0, count) : layout.capacity;
  version = layout.version < 0 ? int32_t(count) : layout.version;
  if (size_t(capacity) < count) {
    error = "the list's capacity is smaller than its entry count";
    return false;
  }
  return true;
}

template <class R>
Result<Value> listRecordValue(const R& record, std::string_view library) {
  using L = ListOf<R>;
  using Entry = typename L::Entry;
  const auto& items = record.*L::items;
  int32_t capacity, version;
  std::string error;
  if (!effectiveLayout(record.*L::layout, items.size(), capacity, version, error))
    return fail(error);

  ClassObject list;
  list.members.reserve(3);
  if constexpr (std::is_same_v<Entry, int32_t>) {
    list.name = std::string(kIntListName);
    nrbf::Int32Array array{items};
    array.values.resize(size_t(capacity), 0);
    list.members.push_back(
        Member{"_items", TypeInfo::primitiveArray(PrimitiveType::Int32), Value(std::move(array))});
  } else {
    std::string entry = Fields<Entry>::name;
    list.name = std::string(kListPrefix) + entry + ", " + std::string(library) + "]]";
    nrbf::ObjectArray array;
    array.elementType = TypeInfo::classIn(entry, std::string(library));
    array.length = capacity;
    array.elements.reserve(items.size());
    for (const Entry& e : items) array.elements.emplace_back(classOf(e, library));
    list.members.push_back(Member{"_items", TypeInfo::classIn(entry + "[]", std::string(library)),
                                  Value(std::move(array))});
  }
  list.members.push_back(
      Member{"_size", TypeInfo::of(PrimitiveType::Int32), Value(int32_t(items.size()))});
  list.members.push_back(Member{"_version", TypeInfo::of(PrimitiveType::Int32), Value(version)});

  ClassObject root{std::string(nameOfRecord<R>()), std::string(library), {}};
  root.members.push_back(
      Member{L::member, TypeInfo::systemClass(list.name), Value(std::move(list))});
  return Value(std::move(root));
}

template <class R>
Result<AnyRecord> listRecordFrom(const ClassObject& root) {
  using L = ListOf<R>;
  using Entry = typename L::Entry;
  constexpr bool ints = std::is_same_v<Entry, int32_t>;
  std::string where = std::string(nameOfRecord<R>()) + "." + L::member;
  const Member* m = root.find(L::member);
  if (!m) return fail(where + " is missing");
  if (m->value.isNull()) return fail(where + " is null");
  const ClassObject* list = m->value.as<ClassObject>();
  if (!list || list->library) return fail(where + " is not a list");
  std::string prefix = std::string(kListPrefix) + entryName<Entry>() + ",";
  const std::string& ln = list->name;
  if (ln.compare(0, prefix.size(), prefix) != 0 || ln.size() < prefix.size() + 2 ||
      ln.compare(ln.size() - 2, 2, "]]") != 0)
    return fail(where + " is a " + ln + ", not the list it should be");

  const Member* items = list->find("_items");
  const Member* size = list->find("_size");
  const Member* version = list->find("_version");
  int32_t count = 0, changes = 0;
  if (!items || !size || !version) return fail(where + " lacks _items, _size or _version");
  if (!readScalar(*size, count) || !readScalar(*version, changes))
    return fail(where + " has a _size or _version that is not an Int32");
  R record;
  auto& out = record.*L::items;
  ListLayout& layout = record.*L::layout;
  layout.version = changes;

  if constexpr (ints) {
    const auto* array = items->value.as<nrbf::Int32Array>();
    if (!array) return fail(where + "._items is not an Int32 array");
    if (count < 0 || size_t(count) > array->values.size())
      return fail(where + " has _size " + std::to_string(count) + " outside its array of " +
                  std::to_string(array->values.size()));
    out.assign(array->values.begin(), array->values.begin() + count);
    layout.capacity = int32_t(array->values.size());
  } else {
    const auto* array = items->value.as<nrbf::ObjectArray>();
    if (!array || array->elementType.kind != nrbf::BinaryType::Class ||
        array->elementType.className != Fields<Entry>::name)
      return fail(where + "._items is not an array of " + Fields<Entry>::name);
    if (count < 0 || count > array->length)
      return fail(where + " has _size " + std::to_string(count) + " outside its array of " +
                  std::to_string(array->length));
    out.resize(size_t(count));
    std::string error;
    for (int32_t i = 0; i < count; ++i) {
      const Value* e = size_t(i) < array->elements.size() ? &array->elements[size_t(i)] : nullptr;
      const ClassObject* c = e ? e->as<ClassObject>() : nullptr;
      if (!c) return fail(where + "[" + std::to_string(i) + "] is null");
      if (!fieldsFrom(*c, out[size_t(i)], error))
        return fail(where + "[" + std::to_string(i) + "]: " + error);
    }
    layout.capacity = array->length;
  }
  return AnyRecord(std::move(record));
}

template <class R>
void listRecordJson(std::string& out, const R& record) {
  using L = ListOf<R>;
  const auto& items = record.*L::items;
  out += ",\n  ";
  appendQuoted(out, L::member);
  out += ": ";
  if (items.empty()) {
    out += "[]";
    return;
  }
  if constexpr (std::is_same_v<typename L::Entry, int32_t>) {
    out += "[";
    for (size_t i = 0; i < items.size(); ++i) {
      if (i) out += ", ";
      appendJson(out, items[i]);
    }
    out += "]";
  } else {
    out += "[\n    ";
    for (size_t i = 0; i < items.size(); ++i) {
      if (i) out += ",\n    ";
      fieldsJson(out, items[i], "{", ", ", "}");
    }
    out += "\n  ]";
  }
}

template <class R>
Result<AnyRecord> listRecordFromJson(const Json& j, std::optional<int32_t> capacity) {
  using L = ListOf<R>;
  using Entry = typename L::Entry;
  std::string where = std::string(nameOfRecord<R>()) + "." + L::member;
  if (j.size() != 1)
    return fail(std::string(nameOfRecord<R>()) + " has exactly one member, " + L::member);
  auto it = j.find(L::member);
  if (it == j.end()) return fail(where + " is missing");
  if (!it->is_array()) return fail(where + " must be an array");
  R record;
  auto& out = record.*L::items;
  out.resize(it->size());
  std::string error;
  for (size_t i = 0; i < it->size(); ++i) {
    std::string path = where + "[" + std::to_string(i) + "]";
    if constexpr (std::is_same_v<Entry, int32_t>) {
      if (!fromJson((*it)[i], out[i])) return fail(path + " must be a 32-bit integer");
    } else {
      if ((*it)[i].is_null()) return fail(path + " is null; lists of null entries are not saved");
      if (!fieldsFromJson((*it)[i], out[i], path, error)) return fail(error);
    }
  }
  if (capacity) {
    // As a list made with that capacity and filled by adding the entries.
    record.*L::layout = ListLayout{grownCapacity(*capacity, out.size()), int32_t(out.size())};
  }
  return AnyRecord(std::move(record));
}

// Turns each bare -0 outside strings into -0.0, so that the JSON reader keeps its sign.
std::string keepNegativeZeros(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    out += c;
    if (inString) {
      if (c == '\\' && i + 1 < text.size())
        out += text[++i];
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '-' && i + 1 < text.size() && text[i + 1] == '0') {
      char after = i + 2 < text.size() ? text[i + 2] : ' ';
      if (!(after >= '0' && after <= '9') && after != '.' && after != 'e' && after != 'E') {
        out += "0.0";
        ++i;
      }
    }
  }
  return out;
}

// The runtime's "G" form of a single with the given number of significant digits. Its digits
// are the exact decimal value rounded half away from zero (printf would round half to even).
std::string formatGeneral(float value, int precision) {
  // 120 digits hold every single's exact decimal expansion, so nothing is rounded here.
  char buf[160];
  std::snprintf(buf, sizeof buf, "%.120e", double(value));
  const char* p = buf;
  bool negative = *p == '-';
  if (negative) ++p;
  std::string exact;
  for (; *p != 'e'; ++p)
    if (*p != '.') exact += *p;
  int exponent = std::atoi(p + 1);

  std::string digits = exact.substr(0, size_t(precision));
  if (exact[size_t(precision)] >= '5') {
    int i = precision - 1;
    while (i >= 0 && digits[size_t(i)] == '9') digits[size_t(i--)] = '0';
    if (i >= 0) {
      ++digits[size_t(i)];
    } else {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  if (exponent > -5 && exponent < precision) {
    if (exponent >= 0) {
      size_t intDigits = size_t(exponent) + 1;
      if (digits.size() <= intDigits) {
        out += digits + std::string(intDigits - digits.size(), '0');
      } else {
        out += digits.substr(0, intDigits) + "." + digits.substr(intDigits);
      }
    } else {
      out += "0." + std::string(size_t(-exponent - 1), '0') + digits;
    }
  } else {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    out += exp;
  }
  return out;
}

}  // namespace

std::string_view recordName(RecordKind kind) {
  return kRecordNames[size_t(kind)];
}

std::optional<RecordKind> recordKindFromName(std::string_view name) {
  for (size_t i = 0; i < std::size(kRecordNames); ++i)
    if (kRecordNames[i] == name) return RecordKind(i);
  return std::nullopt;
}

std::string formatSingle(float value) {
  if (std::isnan(value)) return "\"NaN\"";
  if (std::isinf(value)) return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
  if (value == 0) return std::signbit(value) ? "-0.0" : "0";
  // Seven digits when they read back to the same single, else nine (which always do).
  std::string s = formatGeneral(value, 7);
  if (static_cast<float>(std::strtod(s.c_str(), nullptr)) != value) s = formatGeneral(value, 9);
  return s;
}

Result<Value> toValue(const AnyRecord& record, std::string_view library) {
  return std::visit(
      [&](const auto& r) -> Result<Value> {
        using R = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<R, SettingData>)
          return Value(classOf(r, library));
        else
          return listRecordValue(r, library);
      },
      record);
}

Result<AnyRecord> fromValue(const Value& root, std::optional<RecordKind> expected) {
  const ClassObject* c = root.as<ClassObject>();
  if (!c) return fail("the root is not an object");
  std::optional<RecordKind> kind = recordKindFromName(c->name);
  if (!kind || !c->library) return fail("the root object is a " + c->name + ", not a save record");
  if (expected && *kind != *expected)
    return fail("the root object is a " + c->name + ", not a " +
                std::string(recordName(*expected)));
  switch (*kind) {
    case RecordKind::WeaponData:
      return listRecordFrom<WeaponData>(*c);
    case RecordKind::SkinData:
      return listRecordFrom<SkinData>(*c);
    case RecordKind::PowerData:
      return listRecordFrom<PowerData>(*c);
    case RecordKind::QuestData:
      return listRecordFrom<QuestData>(*c);
    case RecordKind::StarData:
      return listRecordFrom<StarData>(*c);
    case RecordKind::SettingData: {
      SettingData s;
      std::string error;
      if (!fieldsFrom(*c, s, error)) return fail(error);
      return AnyRecord(s);
    }
  }
  return fail("unknown record");
}

Result<std::string> encodeRecord(const AnyRecord& record, const WriteOptions& options) {
  Result<Value> graph = toValue(record, options.library);
  if (!graph) return fail(graph.error());
  nrbf::EncodeOptions eo;
  eo.shareEqualStrings = !options.distinctStrings;
  return nrbf::encode(*graph, eo);
}

Result<AnyRecord> decodeRecord(std::string_view bytes, std::optional<RecordKind> expected) {
  Result<Value> graph = nrbf::decode(bytes);
  if (!graph) return fail(graph.error());
  return fromValue(*graph, expected);
}

std::string toJson(const AnyRecord& record) {
  std::string out = "{\n  \"record\": ";
  appendQuoted(out, recordName(kindOf(record)));
  std::visit(
      [&](const auto& r) {
        using R = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<R, SettingData>)
          fieldsJson(out, r, ",\n  ", ",\n  ", "");
        else
          listRecordJson(out, r);
      },
      record);
  out += "\n}\n";
  return out;
}

std::string undecodableJson(std::optional<RecordKind> offeredAs) {
  std::string out = "{\n  \"record\": ";
  appendQuoted(out, offeredAs ? recordName(*offeredAs) : "unknown");
  out += ",\n  \"error\": \"not decodable\"\n}\n";
  return out;
}

Result<RecordCase> caseFromJson(std::string_view text) {
  if (std::optional<std::string> beyond = JsonLimits::check(text)) return fail(*beyond);
  try {
    Json j = Json::parse(keepNegativeZeros(text), nullptr, false);
    if (j.is_discarded()) return fail("not valid JSON");
    if (!j.is_object()) return fail("the top level must be an object");
    auto rec = j.find("record");
    if (rec == j.end() || !rec->is_string()) return fail("\"record\" must name a save record");
    std::optional<RecordKind> kind = recordKindFromName(rec->get<std::string>());
    if (!kind) return fail("\"record\" must name one of the six save records");
    RecordCase result{SettingData{}, false};
    std::optional<int32_t> capacity;
    if (auto opt = j.find("options"); opt != j.end()) {
      if (!opt->is_object()) return fail("\"options\" must be an object");
      for (auto it = opt->begin(); it != opt->end(); ++it) {
        if (it.key() == "capacity") {
          int32_t c;
          if (!fromJson(it.value(), c) || c < 0)
            return fail("options.capacity must be a count from 0 to 2147483647");
          capacity = c;
        } else if (it.key() == "distinctStrings" && it.value().is_boolean()) {
          result.distinctStrings = it.value().get<bool>();
        } else {
          return fail("unknown option \"" + it.key() + "\"");
        }
      }
      j.erase("options");
    }
    j.erase("record");
    Result<AnyRecord> record = fail("unknown record");
    std::string error;
    switch (*kind) {
      case RecordKind::WeaponData:
        record = listRecordFromJson<WeaponData>(j, capacity);
        break;
      case RecordKind::SkinData:
        record = listRecordFromJson<SkinData>(j, capacity);
        break;
      case RecordKind::PowerData:
        record = listRecordFromJson<PowerData>(j, capacity);
        break;
      case RecordKind::QuestData:
        record = listRecordFromJson<QuestData>(j, capacity);
        break;
      case RecordKind::StarData:
        record = listRecordFromJson<StarData>(j, capacity);
        break;
      case RecordKind::SettingData: {
        SettingData s;
        if (!fieldsFromJson(j, s, "SettingData", error)) return fail(error);
        record = AnyRecord(s);
        break;
      }
    }
    if (!record) return fail(record.error());
    result.record = std::move(record).value();
    return result;
  } catch (const std::exception& e) {
    return fail(std::string("cannot read the case: ") + e.what());
  }
}

Dump dumpRecord(std::string_view bytes, std::optional<RecordKind> expected) {
  Dump d;
  Result<AnyRecord> record = decodeRecord(bytes, expected);
  if (record) {
    d.decoded = true;
    d.json = toJson(*record);
  } else {
    d.error = record.error();
    d.json = undecodableJson(expected);
  }
  return d;
}

}  // namespace hb::saves
