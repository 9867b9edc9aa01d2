/*
 * Converts save records to and from the bytes of their files by way of an nrbf object graph.
 * Writing goes from encodeRecord through toValue, which builds a root object and, for the list
 * records, a nested list object; reading goes from decodeRecord through fromValue, which picks the
 * record by the root's class name and checks types and counts. Both directions take member names
 * and order from the tables in SaveRecordFields.h. Failures come back as a Result with a message.
 */
#include "progression/SaveRecords.h"

#include <limits>
#include <tuple>
#include <type_traits>

#include "engine/data/nrbf/Decoder.h"
#include "engine/data/nrbf/Encoder.h"
#include "progression/SaveRecordFields.h"

namespace hb::saves {

using nrbf::ClassObject;
using nrbf::fail;
using nrbf::Member;
using nrbf::PrimitiveType;
using nrbf::Result;
using nrbf::TypeInfo;
using nrbf::Value;

namespace {

// Must stay in the order of RecordKind: recordName indexes this array by kind, and
// recordKindFromName turns the index back into one.
constexpr std::string_view kRecordNames[] = {"WeaponData", "SkinData",    "PowerData",
                                             "QuestData",  "SettingData", "StarData"};
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
constexpr std::string_view kIntListName =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
// The most a list grows its array to by doubling.
constexpr int32_t kMaxListGrowth = 0x7FEFFFFF;

// int32_t has no Fields table, so its name is supplied here.
template <class Entry>
std::string entryName() {
  if constexpr (std::is_same_v<Entry, int32_t>)
    return "System.Int32";
  else
    return Fields<Entry>::name;
}

// ---- scalar members: type and graph value -----------------------------------------------

TypeInfo typeOf(const bool*) {
  // The pointer only selects the overload and is not read, which lets readScalar pass a null one.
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
  // A missing string is written as null, which stays distinct from an empty string.
  return v ? Value(*v) : Value(nrbf::Null{});
}

template <class T>
bool readScalar(const Member& m, T& out) {
  // The declared type must match exactly, so an Int32 is not converted for a float field. On
  // failure `out` is left untouched.
  if (!(m.type == typeOf(static_cast<const T*>(nullptr)))) return false;
  if constexpr (std::is_same_v<T, std::optional<std::string>>) {
    // Null is accepted for strings only; the other types need a stored value of exactly T.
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

// ---- classes with fields: the list entries and SettingData ---------------------------------

template <class C>
ClassObject classOf(const C& object, std::string_view library) {
  ClassObject c{Fields<C>::name, std::string(library), {}};
  // The comma fold runs left to right, so members are appended in the order of the table, which is
  // the file order.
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
  // The class must come from some library, but which one is not compared.
  if (c.name != Fields<C>::name || !c.library) {
    error = "an object of class " + c.name + " where a " + Fields<C>::name + " belongs";
    return false;
  }
  bool ok = true;
  std::apply(
      [&](const auto&... f) {
        auto one = [&](const auto& fld) {
          // The fold cannot stop early, so after the first failure the remaining calls return here
          // and the first message is kept.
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

// ---- lists ----------------------------------------------------------------------------------

// The capacity and version a record's list is written with.
bool effectiveLayout(const ListLayout& layout, size_t count, int32_t& capacity, int32_t& version,
                     std::string& error) {
  // Checked first because the count is later narrowed to int32_t, here and for `_size`.
  if (count > size_t(std::numeric_limits<int32_t>::max())) {
    error = "the list has too many entries";
    return false;
  }
  // A negative layout value means a fresh list: 5 entries give capacity 8 (0, 4, 8) and version 5.
  // A layout taken from a file is used as it is.
  capacity = layout.capacity < 0 ? grownCapacity(0, count) : layout.capacity;
  version = layout.version < 0 ? int32_t(count) : layout.version;
  // A kept layout does not grow by itself: capacity 4 with 5 entries is refused.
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
  // A reference into the record, so the size is still right after the array built from it has been
  // moved away.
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
    // Unused slots are written as zeros: 3 values with capacity 4 become the 3 values and one 0.
    array.values.resize(size_t(capacity), 0);
    list.members.push_back(
        Member{"_items", TypeInfo::primitiveArray(PrimitiveType::Int32), Value(std::move(array))});
  } else {
    std::string entry = Fields<Entry>::name;
    list.name = std::string(kListPrefix) + entry + ", " + std::string(library) + "]]";
    nrbf::ObjectArray array;
    array.elementType = TypeInfo::classIn(entry, std::string(library));
    // The length is the capacity while only real entries are stored, so 5 entries with capacity 8
    // give length 8 and 5 elements. The reader treats the absent tail as null.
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
  // Braced initialisers are evaluated left to right, so list.name is read before the list is moved
  // from.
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
  // The list class belongs to the system library and carries no library of its own; one that does
  // is rejected.
  if (!list || list->library) return fail(where + " is not a list");
  std::string prefix = std::string(kListPrefix) + entryName<Entry>() + ",";
  const std::string& ln = list->name;
  // The prefix ends with the comma after the entry name, so a longer class name starting the same
  // way does not pass, while the library text after it is not compared. The size test keeps the
  // closing brackets from overlapping the prefix and the subtraction from wrapping.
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
  // Version and capacity are kept so that writing the record again reproduces the list as it was
  // loaded.
  layout.version = changes;

  if constexpr (ints) {
    const auto* array = items->value.as<nrbf::Int32Array>();
    if (!array) return fail(where + "._items is not an Int32 array");
    // The sign is tested before the cast, since a negative count would become a huge size_t.
    // Values beyond `_size` are dropped; only the array length survives, as the capacity.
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
    // Entries start with their defaults, which fieldsFrom leaves in place for members the file
    // lacks.
    out.resize(size_t(count));
    std::string error;
    for (int32_t i = 0; i < count; ++i) {
      // Elements may be fewer than the array's length. With length 8, 5 elements and `_size` 6,
      // index 5 has no element and is reported as null.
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

}  // namespace

// Returns `capacity` unchanged when it already fits. From 0, 44 entries give 4, 8, 16, 32, 64.
int32_t grownCapacity(int32_t capacity, size_t count) {
  int64_t c = capacity;
  while (c < int64_t(count)) {
    // One Add at a time: an empty array becomes 4, a full one doubles.
    int64_t next = c == 0 ? 4 : c * 2;
    // Doubling is done in 64 bits and then capped. Once the cap itself is too small, the next step
    // goes straight to `count`, which ends the loop.
    if (next > kMaxListGrowth) next = kMaxListGrowth;
    if (next <= c) next = int64_t(count);
    c = next;
  }
  // The narrowing relies on `count` fitting an int32_t, which effectiveLayout checks before
  // calling.
  return int32_t(c);
}

std::string_view recordName(RecordKind kind) {
  return kRecordNames[size_t(kind)];
}

std::optional<RecordKind> recordKindFromName(std::string_view name) {
  for (size_t i = 0; i < std::size(kRecordNames); ++i)
    if (kRecordNames[i] == name) return RecordKind(i);
  return std::nullopt;
}

Result<Value> toValue(const AnyRecord& record, std::string_view library) {
  return std::visit(
      [&](const auto& r) -> Result<Value> {
        using R = std::decay_t<decltype(r)>;
        // The settings have no list, so their fields sit directly on the root object.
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
  // Checked before any member is read, so a file of another record fails with both names in the
  // message.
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
  // Each kind returns from its case above, so this is reached only by a value outside the
  // enumeration.
  return fail("unknown record");
}

Result<std::string> encodeRecord(const AnyRecord& record, const WriteOptions& options) {
  Result<Value> graph = toValue(record, options.library);
  if (!graph) return fail(graph.error());
  nrbf::EncodeOptions eo;
  // The two options have opposite senses: distinct strings means equal ones are not shared.
  eo.shareEqualStrings = !options.distinctStrings;
  return nrbf::encode(*graph, eo);
}

Result<AnyRecord> decodeRecord(std::string_view bytes, std::optional<RecordKind> expected) {
  Result<Value> graph = nrbf::decode(bytes);
  if (!graph) return fail(graph.error());
  // Malformed bytes have already failed in nrbf::decode; this step judges whether a well-formed
  // graph is the expected record.
  return fromValue(*graph, expected);
}

}  // namespace hb::saves
