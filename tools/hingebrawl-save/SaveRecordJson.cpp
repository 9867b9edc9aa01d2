/*
 * Converts save records to JSON text and back. Writing starts in toJson, which picks the field
 * writer or the list writer by the record's type; dumpRecord decodes a file's bytes first and then
 * uses it. Reading starts in caseFromJson, which lets readCase check and parse the text, set the
 * options apart and hand the remaining keys to the reader for the named record. Both directions
 * walk the same Fields and ListOf tables, so member names and order agree between them. Reading
 * stops at the first problem and returns it as a message built through Where.
 */
#include "hingebrawl-save/SaveRecordJson.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <tuple>
#include <type_traits>

#include "engine/data/Json.h"
#include "engine/data/JsonLimits.h"
#include "progression/SaveRecordFields.h"

namespace hb::saves {

using nrbf::fail;
using nrbf::Result;

namespace {

// ---- writing ----------------------------------------------------------------------------------

void appendQuoted(std::string& out, std::string_view s) {
  out += '"';
  for (char ch : s) {
    // Plain char may be signed: a UTF-8 byte such as 0xC3 would then be negative and fall under
    // the 0x20 test below. As unsigned it is copied unchanged.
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

// These overloads must stay above fieldsJson. Its call depends on a template parameter, and for
// built-in types such as bool only the overloads declared before the template are found.
void appendJson(std::string& out, bool v) {
  out += v ? "true" : "false";
}
void appendJson(std::string& out, int32_t v) {
  out += std::to_string(v);
}
void appendJson(std::string& out, float v) {
  // Not quoted here: formatSingle already puts the quotes around NaN and the infinities.
  out += formatSingle(v);
}
// An absent string is written as null and an empty one as "", so the two stay distinct when read
// back.
void appendJson(std::string& out, const std::optional<std::string>& v) {
  if (v)
    appendQuoted(out, *v);
  else
    out += "null";
}

// Writes the members of one object in the order of its Fields list. The caller supplies the
// punctuation: a list entry gets braces and stays on one line, while SettingData opens with a
// comma and has no closing text, because its members continue the object that toJson began.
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

// Continues the object that toJson has opened, hence the leading comma. Integers share one line;
// entries with fields get a line each.
template <class R>
void listRecordJson(std::string& out, const R& record) {
  using L = ListOf<R>;
  const auto& items = record.*L::items;
  out += ",\n  ";
  appendQuoted(out, L::member);
  out += ": ";
  // Leaves early so that an empty list is [] for both kinds of entry, without the line breaks of
  // the multi-line form.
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

// Turns each bare -0 outside strings into -0.0, so that the JSON reader keeps its sign.
std::string keepNegativeZeros(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    out += c;
    if (inString) {
      // An escaped character is copied together with its backslash, so that the quote in \" does
      // not end the string.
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
        // The minus sign is already copied, so this completes -0.0, and the increment passes over
        // the 0 in the source: [-0] becomes [-0.0].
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
  // The value must be finite, which formatSingle ensures: the text of a NaN or an infinity has no
  // 'e', and the loop below would run past its end. Sign, 121 digits, point and exponent fit well
  // within the buffer.
  std::snprintf(buf, sizeof buf, "%.120e", double(value));
  const char* p = buf;
  bool negative = *p == '-';
  if (negative) ++p;
  // The digits without their point; the exponent says where it belongs. 12.5 gives 125 followed by
  // zeros, and exponent 1.
  std::string exact;
  for (; *p != 'e'; ++p)
    if (*p != '.') exact += *p;
  int exponent = std::atoi(p + 1);

  std::string digits = exact.substr(0, size_t(precision));
  // As the digits are exact, the first one cut off decides the rounding alone. The sign is kept
  // apart, so rounding up here means away from zero for negative values too.
  if (exact[size_t(precision)] >= '5') {
    // The carry moves left over nines, turning each into 0, until a digit can take it: 1299
    // becomes 1300.
    int i = precision - 1;
    while (i >= 0 && digits[size_t(i)] == '9') digits[size_t(i--)] = '0';
    if (i >= 0) {
      ++digits[size_t(i)];
    } else {
      // All digits were nines. The single 99999997952 at seven digits is 9999999 with a 7 cut off:
      // the digits become 1000000, the exponent goes from 10 to 11, and the result is 1E+11.
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  // Exponents from -4 to precision - 1 are written out in full, others in scientific form.
  if (exponent > -5 && exponent < precision) {
    if (exponent >= 0) {
      size_t intDigits = size_t(exponent) + 1;
      if (digits.size() <= intDigits) {
        // The stripped zeros before the point must come back: 30 is held as digit 3 with exponent
        // 1, needs two integer digits and so gets one zero.
        out += digits + std::string(intDigits - digits.size(), '0');
      } else {
        out += digits.substr(0, intDigits) + "." + digits.substr(intDigits);
      }
    } else {
      // Exponent -2 puts one zero after the point, so digit 5 gives 0.05.
      out += "0." + std::string(size_t(-exponent - 1), '0') + digits;
    }
  } else {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    char exp[16];
    // The exponent has a sign and at least two digits, as in E+11 or E-05.
    std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    out += exp;
  }
  return out;
}

// ---- reading a case ---------------------------------------------------------------------------

using Json = nlohmann::ordered_json;

// Where an error is: "<file>: <path>: ".
struct Where {
  // Only a view: the text it refers to must outlive this object and those made from it by at().
  std::string_view source;
  std::string path;
  std::string operator()(const std::string& problem) const {
    std::string out = source.empty() ? "" : std::string(source) + ": ";
    if (!path.empty()) out += path + ": ";
    return out + problem;
  }
  /// The place itself is what is wrong: "<file>: WeaponData.W[2] is null".
  std::string itself(const std::string& problem) const {
    return (source.empty() ? "" : std::string(source) + ": ") + path + " " + problem;
  }
  Where at(const std::string& child) const {
    // An index joins without a dot: WeaponData.W and [2] give WeaponData.W[2]. The child must not
    // be empty when there is a path, since its first character is read.
    return {source, path.empty() ? child : path + (child.front() == '[' ? "" : ".") + child};
  }
};

bool fromJson(const Json& j, bool& out) {
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}
bool fromJson(const Json& j, int32_t& out) {
  if (j.is_number_integer()) {
    // Unsigned values are compared as such, because one above the int64_t range would not survive
    // the signed read below. 2147483647 passes and 2147483648 is refused.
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
  // Other floating-point numbers are refused even when whole, so 3.0 is not accepted for an
  // integer.
  return false;
}
bool fromJson(const Json& j, float& out) {
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    // The special values are set by their bits, which fixes the sign and payload of the NaN as
    // well.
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
  // The range is checked as a double, before narrowing: 3.4028235e38 is accepted and 3.5e38
  // refused.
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

// What a member of each type must be, for the error.
const char* expectedKind(const bool*) {
  // The pointer's type picks the overload; what it points to is not read.
  return "true or false";
}
const char* expectedKind(const int32_t*) {
  return "a 32-bit integer";
}
const char* expectedKind(const float*) {
  return "a single (a number, \"NaN\", \"Infinity\" or \"-Infinity\")";
}
const char* expectedKind(const std::optional<std::string>*) {
  return "a string or null";
}

// Fills an object from JSON that must have exactly the members in Fields: unknown keys are looked
// for first, then each member is required and converted. On failure error is set and out may be
// partly filled.
template <class C>
bool fieldsFromJson(const Json& j, C& out, const Where& where, std::string& error) {
  if (!j.is_object()) {
    error = where.itself("must be an object");
    return false;
  }
  // Keys in the order written: the first one that is not a member is named.
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    std::apply([&](const auto&... f) { ((known = known || it.key() == f.name), ...); },
               Fields<C>::list);
    if (!known) {
      error =
          where("unknown key '" + it.key() + "' (a " + Fields<C>::name + " has no such member)");
      return false;
    }
  }
  bool ok = true;
  std::apply(
      [&](const auto&... f) {
        auto one = [&](const auto& fld) {
          // The fold over the fields cannot be left early, so after a failure the remaining fields
          // are passed over and the first error is kept.
          if (!ok) return;
          auto it = j.find(fld.name);
          if (it == j.end()) {
            error = where(std::string("key '") + fld.name + "' is missing");
            ok = false;
          } else if (!fromJson(*it, out.*fld.ptr)) {
            error = where(std::string("key '") + fld.name + "' must be " +
                          expectedKind(&(out.*fld.ptr)));
            ok = false;
          }
        };
        (one(f), ...);
      },
      Fields<C>::list);
  return ok;
}

// Expects j without the "record" and "options" keys, which readCase has taken out; the list is the
// only key allowed here.
template <class R>
Result<AnyRecord> listRecordFromJson(const Json& j, std::optional<int32_t> capacity,
                                     const Where& top) {
  using L = ListOf<R>;
  using Entry = typename L::Entry;
  Where where = top.at(std::string(nameOfRecord<R>()));
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != L::member)
      return fail(where("unknown key '" + it.key() + "' (its one member is '" + L::member + "')"));
  auto it = j.find(L::member);
  if (it == j.end()) return fail(where(std::string("key '") + L::member + "' is missing"));
  if (!it->is_array()) return fail(where(std::string("key '") + L::member + "' must be an array"));
  Where list = where.at(L::member);
  R record;
  auto& out = record.*L::items;
  out.resize(it->size());
  std::string error;
  for (size_t i = 0; i < it->size(); ++i) {
    Where entry = list.at("[" + std::to_string(i) + "]");
    if constexpr (std::is_same_v<Entry, int32_t>) {
      if (!fromJson((*it)[i], out[i])) return fail(entry.itself("must be a 32-bit integer"));
    } else {
      // Tested before the fields are read, so that a null entry gets this message instead of "must
      // be an object".
      if ((*it)[i].is_null())
        return fail(entry.itself("is null; lists of null entries are not saved"));
      if (!fieldsFromJson((*it)[i], out[i], entry, error)) return fail(error);
    }
  }
  // Without the option the layout stays as the record was constructed.
  if (capacity) {
    // As a list made with that capacity and filled by adding the entries.
    record.*L::layout = ListLayout{grownCapacity(*capacity, out.size()), int32_t(out.size())};
  }
  return AnyRecord(std::move(record));
}

std::string recordList() {
  std::string out;
  // Relies on the kinds being numbered without gaps from 0 to StarData; a kind added after
  // StarData would be missing from the messages.
  for (int k = 0; k <= int(RecordKind::StarData); ++k)
    out += (out.empty() ? "" : ", ") + std::string(recordName(RecordKind(k)));
  return out;
}

}  // namespace

// Gives text that is valid as a JSON value, quotes included where needed. 0.1 needs no more than
// seven digits, but the single nearest to 1/3 comes out as 0.333333343, because 0.3333333 reads
// back as its neighbour.
std::string formatSingle(float value) {
  if (std::isnan(value)) return "\"NaN\"";
  if (std::isinf(value)) return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
  // Negative zero needs its fraction: a bare -0 would be read as an integer and lose its sign.
  if (value == 0) return std::signbit(value) ? "-0.0" : "0";
  // Seven digits when they read back to the same single, else nine (which always do).
  std::string s = formatGeneral(value, 7);
  if (static_cast<float>(std::strtod(s.c_str(), nullptr)) != value) s = formatGeneral(value, 9);
  return s;
}

std::string toJson(const AnyRecord& record) {
  std::string out = "{\n  \"record\": ";
  appendQuoted(out, recordName(kindOf(record)));
  std::visit(
      [&](const auto& r) {
        using R = std::decay_t<decltype(r)>;
        // SettingData has its members directly in the record; the other types hold one list.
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

namespace {

Result<RecordCase> readCase(std::string_view text, std::string_view source) {
  const Where top{source, ""};
  // The limits hold for the text as written, before the sign of each -0 is spelt out.
  if (std::optional<std::string> beyond = JsonLimits::check(text, source)) return fail(*beyond);
  std::string why;
  std::optional<Json> parsed = json::parseDocument(keepNegativeZeros(text), source, &why);
  if (!parsed) return fail(why);
  const Json& j = *parsed;
  if (!j.is_object()) return fail(top("the top level must be an object"));
  auto rec = j.find("record");
  if (rec == j.end() || !rec->is_string())
    return fail(top("key 'record' must name a save record: one of " + recordList()));
  std::optional<RecordKind> kind = recordKindFromName(rec->get<std::string>());
  if (!kind)
    return fail(top("key 'record': no save record named '" + rec->get<std::string>() +
                    "' (one of " + recordList() + ")"));
  // The SettingData is only a starting value, replaced at the end once the real record has been
  // read; distinctStrings may be set before that.
  RecordCase result{SettingData{}, false};
  std::optional<int32_t> capacity;
  // Gathers the keys that belong to the record itself, in the order written, so that the strict
  // key checks further on do not stumble over "record" and "options".
  Json members = Json::object();
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "record") continue;
    if (it.key() != "options") {
      members[it.key()] = it.value();
      continue;
    }
    const Where options = top.at("options");
    if (!it->is_object()) return fail(top("key 'options' must be an object"));
    for (auto o = it->begin(); o != it->end(); ++o) {
      if (o.key() == "capacity") {
        // The integer reader already refuses fractions and values beyond 32 bits, which leaves
        // only negative counts to exclude.
        int32_t c;
        if (!fromJson(o.value(), c) || c < 0)
          return fail(options("key 'capacity' must be a count from 0 to 2147483647"));
        capacity = c;
      } else if (o.key() == "distinctStrings") {
        if (!o.value().is_boolean())
          return fail(options("key 'distinctStrings' must be true or false"));
        result.distinctStrings = o.value().get<bool>();
      } else {
        return fail(options("unknown key '" + o.key() + "' (the options are 'capacity' and " +
                            "'distinctStrings')"));
      }
    }
  }
  // Starts as a failure, so a kind that no case below handles is refused.
  Result<AnyRecord> record = fail("unknown record");
  std::string error;
  switch (*kind) {
    case RecordKind::WeaponData:
      record = listRecordFromJson<WeaponData>(members, capacity, top);
      break;
    case RecordKind::SkinData:
      record = listRecordFromJson<SkinData>(members, capacity, top);
      break;
    case RecordKind::PowerData:
      record = listRecordFromJson<PowerData>(members, capacity, top);
      break;
    case RecordKind::QuestData:
      record = listRecordFromJson<QuestData>(members, capacity, top);
      break;
    case RecordKind::StarData:
      record = listRecordFromJson<StarData>(members, capacity, top);
      break;
    // This record has no list, so a capacity is checked above but has no effect here.
    case RecordKind::SettingData: {
      SettingData s;
      if (!fieldsFromJson(members, s, top.at("SettingData"), error)) return fail(error);
      record = AnyRecord(s);
      break;
    }
  }
  if (!record) return fail(record.error());
  result.record = std::move(record).value();
  return result;
}

}  // namespace

Result<RecordCase> caseFromJson(std::string_view text, std::string_view source) {
  try {
    return readCase(text, source);
  } catch (const std::exception& e) {
    // Nothing above should throw; a case that makes the JSON library do so is still only a
    // refused case.
    return fail((source.empty() ? "" : std::string(source) + ": ") +
                "cannot read the case: " + e.what());
  }
}

// The json field is filled on both paths, so a caller can print it without looking at decoded
// first; error stays empty on success.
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
