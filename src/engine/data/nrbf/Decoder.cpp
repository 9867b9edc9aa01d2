/*
 * Turns a serialized object stream into a tree of values in two passes. The first reads the
 * records in order into flat tables and keeps links between objects as ids, since a reference may
 * come before the object it names. The second starts at the root id from the header and builds
 * nested values by following those ids. References are checked between the two, so the second pass
 * looks ids up without testing them. A failing step records its message and returns false up to
 * the entry point.
 */
#include "engine/data/nrbf/Decoder.h"

#include <climits>
#include <cstring>
#include <new>
#include <unordered_map>
#include <unordered_set>

#include "engine/data/nrbf/Wire.h"

namespace hb::nrbf {
namespace {

// A member value or array element as read, before references are followed.
enum class SlotKind : uint8_t { Null, NullRun, Ref, Bool, Int32, Single };
// A run of nulls stays one slot, so a few bytes that claim millions of nulls take no room until
// the build has charged for them.
struct Slot {
  SlotKind kind;
  int32_t n;  // the id referred to, the run length, or the primitive's bits
};

// A class layout from a ...WithMembersAndTypes record; ClassWithId records reuse it.
struct Meta {
  std::string name;
  std::optional<std::string> library;
  std::vector<std::string> names;
  std::vector<TypeInfo> types;
};

// One table entry for anything that carries an id, libraries included; kind decides which of the
// other fields hold data.
struct Obj {
  enum class Kind : uint8_t { Class, Array, Ints, String, Library };
  Kind kind = Kind::String;
  bool used = false;
  // An index into metas_, not an object id.
  uint32_t meta = 0;        // Class
  std::vector<Slot> slots;  // Class members, Array elements
  TypeInfo elementType;     // Array
  int32_t length = 0;       // Array
  std::vector<int32_t> ints;
  std::string text;  // String, Library
};

// Covers records the decoder refuses as well, so that an error can tell an unsupported record from
// an unknown code; the latter gives an empty name.
std::string_view recordName(uint8_t code) {
  switch (code) {
    case wire::SerializedStreamHeader:
      return "SerializedStreamHeader";
    case wire::ClassWithId:
      return "ClassWithId";
    case wire::SystemClassWithMembers:
      return "SystemClassWithMembers";
    case wire::ClassWithMembers:
      return "ClassWithMembers";
    case wire::SystemClassWithMembersAndTypes:
      return "SystemClassWithMembersAndTypes";
    case wire::ClassWithMembersAndTypes:
      return "ClassWithMembersAndTypes";
    case wire::BinaryObjectString:
      return "BinaryObjectString";
    case wire::BinaryArray:
      return "BinaryArray";
    case wire::MemberPrimitiveTyped:
      return "MemberPrimitiveTyped";
    case wire::MemberReference:
      return "MemberReference";
    case wire::ObjectNull:
      return "ObjectNull";
    case wire::MessageEnd:
      return "MessageEnd";
    case wire::BinaryLibrary:
      return "BinaryLibrary";
    case wire::ObjectNullMultiple256:
      return "ObjectNullMultiple256";
    case wire::ObjectNullMultiple:
      return "ObjectNullMultiple";
    case wire::ArraySinglePrimitive:
      return "ArraySinglePrimitive";
    case wire::ArraySingleObject:
      return "ArraySingleObject";
    case wire::ArraySingleString:
      return "ArraySingleString";
    case wire::MethodCall:
      return "MethodCall";
    case wire::MethodReturn:
      return "MethodReturn";
    default:
      return {};
  }
}

class Decoder {
 public:
  Decoder(std::string_view in, const DecodeLimits& limits)
      : p_(reinterpret_cast<const unsigned char*>(in.data())), n_(in.size()), limits_(limits) {
    // A limit of 0 means one in proportion to the input: 1000 bytes allow 8 * 1000 + 4096 = 12096
    // units.
    budget_ = limits.maxValues ? limits.maxValues : 8 * in.size() + 4096;
  }

  Result<Value> run() {
    int32_t rootId = 0;
    if (!header(rootId) || !records() || !checkReferences()) return fail(error_);
    auto root = ids_.find(rootId);
    if (root == ids_.end())
      return fail("the root object " + std::to_string(rootId) + " never appears");
    // checkReferences looks only at slots, and the root id comes from the header, so it needs its
    // own test against naming a library.
    if (objs_[root->second].kind == Obj::Kind::Library) return fail("the root id names a library");
    Value out;
    if (!build(root->second, nullptr, 0, out)) return fail(error_);
    return out;
  }

 private:
  // ---- reading ---------------------------------------------------------------------------

  bool failed(std::string message) {
    // The offset is where reading stopped, often just past the offending value: a bad Boolean byte
    // at offset 20 is reported as offset 21.
    if (error_.empty()) error_ = "offset " + std::to_string(pos_) + ": " + message;
    return false;
  }
  bool failedHere(std::string message) {  // for checks made after the whole stream was read
    if (error_.empty()) error_ = std::move(message);
    return false;
  }
  // Cannot wrap: each read compares its size with this before moving pos_, so pos_ stays at or
  // below n_.
  size_t left() const { return n_ - pos_; }

  bool u8(uint8_t& v) {
    if (left() < 1) return failed("the stream is cut short");
    v = p_[pos_++];
    return true;
  }
  bool i32(int32_t& v) {
    if (left() < 4) return failed("the stream is cut short");
    // Put together low byte first, whatever the byte order of the machine: 2A 01 00 00 gives 298.
    // The copy below keeps the bit pattern, which Single values rely on too.
    uint32_t u = uint32_t(p_[pos_]) | uint32_t(p_[pos_ + 1]) << 8 | uint32_t(p_[pos_ + 2]) << 16 |
                 uint32_t(p_[pos_ + 3]) << 24;
    pos_ += 4;
    std::memcpy(&v, &u, 4);
    return true;
  }
  // A length-prefixed UTF-8 string.
  bool lps(std::string& out, const char* what) {
    // Seven bits come from each byte, lowest group first, and a set high bit means another
    // follows: AC 02 is 44 + 2 * 128 = 300. Five groups make 35 bits, more than a 32-bit integer
    // could hold.
    uint64_t length = 0;
    for (int k = 0;; ++k) {
      if (k == 5) return failed(std::string("the length prefix of ") + what + " is over 5 bytes");
      uint8_t b = 0;
      if (!u8(b)) return false;
      length |= uint64_t(b & 0x7F) << (7 * k);
      if (!(b & 0x80)) break;
    }
    if (length > INT32_MAX) return failed(std::string("the length of ") + what + " is negative");
    // Tested before the text is touched or copied, so a huge claimed length costs no memory.
    if (length > left())
      return failed(std::string("the length of ") + what + " (" + std::to_string(length) +
                    ") exceeds the " + std::to_string(left()) + " bytes left");
    std::string_view text(reinterpret_cast<const char*>(p_ + pos_), size_t(length));
    if (!isValidUtf8(text)) return failed(std::string(what) + " is not valid UTF-8");
    out.assign(text);
    pos_ += size_t(length);
    return true;
  }

  bool countRecord() {
    // Counts top-level and nested records, libraries, nulls and null runs, but not the header.
    // Exactly maxRecords records still pass.
    if (++records_ > limits_.maxRecords)
      return failed("more than " + std::to_string(limits_.maxRecords) + " records");
    return true;
  }

  bool badRecord(uint8_t code, const char* where) {
    std::string_view name = recordName(code);
    if (name.empty()) return failed("unknown record type " + std::to_string(code));
    return failed("record " + std::string(name) + " is not supported " + where);
  }

  bool header(int32_t& rootId) {
    uint8_t code = 0;
    if (n_ == 0) return failed("the stream is empty");
    if (!u8(code)) return false;
    if (code != wire::SerializedStreamHeader)
      return failed("the stream does not start with a header");
    int32_t headerId = 0, major = 0, minor = 0;
    if (!i32(rootId) || !i32(headerId) || !i32(major) || !i32(minor)) return false;
    if (major != 1 || minor != 0)
      return failed("format version " + std::to_string(major) + "." + std::to_string(minor) +
                    " is not 1.0");
    return true;
  }

  bool records() {
    for (;;) {
      uint8_t code = 0;
      if (left() == 0) return failed("the stream ends without MessageEnd");
      if (!u8(code) || !countRecord()) return false;
      switch (code) {
        case wire::MessageEnd:
          return true;  // anything after it is ignored
        case wire::BinaryLibrary:
          if (!library()) return false;
          break;
        case wire::ClassWithMembersAndTypes:
        case wire::SystemClassWithMembersAndTypes:
        case wire::ClassWithId:
        case wire::BinaryArray:
        case wire::ArraySinglePrimitive:
        case wire::BinaryObjectString: {
          // The id is not needed here: the object is already in the tables, and whoever refers to
          // it finds it there by id.
          int32_t id = 0;
          if (!object(code, 0, id)) return false;
          break;
        }
        // Nulls and references end up here too: they mean something only as a member or an array
        // element.
        default:
          return badRecord(code, "at the top level");
      }
    }
  }

  // The one way into objs_. Callers that must fill the object later take objs_.size() as its index
  // just before this call, so nothing may be added in between. Objects and libraries share one set
  // of ids.
  bool newId(int32_t id, Obj obj) {
    if (id == 0) return failed("an object with id 0");
    if (ids_.count(id)) return failed("id " + std::to_string(id) + " is used twice");
    ids_.emplace(id, uint32_t(objs_.size()));
    objs_.push_back(std::move(obj));
    return true;
  }

  bool library() {
    int32_t id = 0;
    Obj lib;
    lib.kind = Obj::Kind::Library;
    if (!i32(id) || !lps(lib.text, "a library name")) return false;
    return newId(id, std::move(lib));
  }

  bool libraryName(int32_t id, std::string& out) {
    // Unlike a reference to an object, which may point ahead, a library must have been read
    // already, because its name is copied at once.
    auto it = ids_.find(id);
    if (it == ids_.end() || objs_[it->second].kind != Obj::Kind::Library)
      return failed("library " + std::to_string(id) + " is not defined before its use");
    out = objs_[it->second].text;
    return true;
  }

  bool primitiveCode(PrimitiveType& out) {
    uint8_t code = 0;
    if (!u8(code)) return false;
    switch (code) {
      case 1:
      case 8:
      case 11:
        out = PrimitiveType(code);
        return true;
      default:
        // Two messages for two cases: a type the format has but this decoder does not read, and a
        // code that names no type at all, such as 4 or 19.
        if (code >= 1 && code <= 18 && code != 4)
          return failed("primitive type " + std::to_string(code) + " is not supported");
        return failed("invalid primitive type " + std::to_string(code));
    }
  }

  // Reads the kind alone. The details that some kinds need are read by typeExtra, which relies on
  // the kind set here; the two are apart because a class lists the kinds of all its members before
  // the first detail.
  bool typeCode(TypeInfo& t) {
    uint8_t code = 0;
    if (!u8(code)) return false;
    switch (code) {
      case 0:
      case 1:
      case 3:
      case 4:
      case 7:
        t.kind = BinaryType(code);
        return true;
      case 2:
      case 5:
      case 6:
        return failed("member type " + std::string(nameOf(BinaryType(code))) + " is not supported");
      default:
        return failed("invalid member type " + std::to_string(code));
    }
  }

  bool typeExtra(TypeInfo& t) {
    switch (t.kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        return primitiveCode(t.primitive);
      case BinaryType::SystemClass:
        return lps(t.className, "a class name");
      case BinaryType::Class: {
        int32_t lib = 0;
        return lps(t.className, "a class name") && i32(lib) && libraryName(lib, t.library);
      }
      default:
        return true;
    }
  }

  // Reads the rest of a record whose code byte is already consumed, and hands back its id so that
  // an inline value can be stored as a reference. Nested values come back here through
  // memberValues or binaryArray and then reference, so the depth test bounds the call stack. A
  // depth equal to maxDepth still passes.
  bool object(uint8_t code, int depth, int32_t& id) {
    if (depth > limits_.maxDepth) return failed("records are nested too deeply");
    switch (code) {
      case wire::ClassWithMembersAndTypes:
      case wire::SystemClassWithMembersAndTypes:
        return classWithTypes(code == wire::ClassWithMembersAndTypes, depth, id);
      case wire::ClassWithId: {
        int32_t metaId = 0;
        if (!i32(id) || !i32(metaId)) return false;
        // metaId is the id of an earlier object, not an index. Only objects that carried their own
        // layout are listed, so an object that itself came from a ClassWithId cannot serve as the
        // model.
        auto it = metaOf_.find(metaId);
        if (it == metaOf_.end())
          return failed("ClassWithId refers to " + std::to_string(metaId) +
                        ", which describes no class");
        Obj obj;
        obj.kind = Obj::Kind::Class;
        obj.meta = it->second;
        uint32_t meta = it->second;
        uint32_t index = uint32_t(objs_.size());
        if (!newId(id, std::move(obj))) return false;
        return memberValues(meta, index, depth);
      }
      case wire::BinaryArray:
        return binaryArray(depth, id);
      case wire::ArraySinglePrimitive: {
        int32_t length = 0;
        PrimitiveType type;
        if (!i32(id) || !i32(length)) return false;
        if (length < 0) return failed("a negative array length");
        if (!primitiveCode(type)) return false;
        if (type != PrimitiveType::Int32)
          return failed("arrays of " + std::string(nameOf(type)) + " are not supported");
        // Dividing the bytes left avoids an overflow in length * 4: with 10 bytes left, 2 elements
        // fit and 3 are refused. It also means that no read in the loop below can fail, which is
        // why their results are not looked at.
        if (size_t(length) > left() / 4)
          return failed("an Int32 array of " + std::to_string(length) + " exceeds the " +
                        std::to_string(left()) + " bytes left");
        Obj obj;
        obj.kind = Obj::Kind::Ints;
        obj.ints.resize(size_t(length));
        for (int32_t& v : obj.ints) i32(v);
        return newId(id, std::move(obj));
      }
      case wire::BinaryObjectString: {
        Obj obj;
        obj.kind = Obj::Kind::String;
        if (!i32(id) || !lps(obj.text, "a string")) return false;
        return newId(id, std::move(obj));
      }
      default:
        return badRecord(code, "here");
    }
  }

  bool classWithTypes(bool withLibrary, int depth, int32_t& id) {
    Meta meta;
    int32_t count = 0;
    if (!i32(id) || !lps(meta.name, "a class name") || !i32(count)) return false;
    if (count < 0) return failed("a negative member count");
    // A member takes at least two bytes, one for the length of its name and one for its type code,
    // so 10 bytes left allow at most 5 members.
    if (size_t(count) > left() / 2)
      return failed("a member count of " + std::to_string(count) + " exceeds the bytes left");
    // Grown as the bytes come in, so a member count larger than the data allocates nothing.
    std::unordered_set<std::string> seen;
    for (int32_t i = 0; i < count; ++i) {
      std::string name;
      if (!lps(name, "a member name")) return false;
      if (!seen.insert(name).second) return failed("member " + name + " appears twice");
      meta.names.push_back(std::move(name));
    }
    // The stream holds all type codes first and then the details in the same order, so this loop
    // and the next cannot be merged.
    for (int32_t i = 0; i < count; ++i) {
      TypeInfo t;
      if (!typeCode(t)) return false;
      meta.types.push_back(std::move(t));
    }
    for (TypeInfo& t : meta.types)
      if (!typeExtra(t)) return false;
    if (withLibrary) {
      int32_t lib = 0;
      // Makes the library present before its name is filled in; a system class leaves it absent,
      // and that tells the two apart.
      meta.library.emplace();
      if (!i32(lib) || !libraryName(lib, *meta.library)) return false;
    }
    uint32_t metaIndex = uint32_t(metas_.size());
    metas_.push_back(std::move(meta));
    Obj obj;
    obj.kind = Obj::Kind::Class;
    obj.meta = metaIndex;
    uint32_t index = uint32_t(objs_.size());
    // The object and its layout are registered before the member values are read, because a member
    // may hold an inline ClassWithId that reuses this very layout, as when a node contains another
    // node of its class.
    if (!newId(id, std::move(obj))) return false;
    metaOf_.emplace(id, metaIndex);
    return memberValues(metaIndex, index, depth);
  }

  // The values carry no names or count of their own: the layout alone says how many follow and how
  // to read each. Slots are gathered locally and stored by index at the end, since nested records
  // add to objs_ and may move its elements.
  bool memberValues(uint32_t meta, uint32_t index, int depth) {
    std::vector<Slot> slots;
    size_t count = metas_[meta].types.size();
    slots.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      TypeInfo type = metas_[meta].types[i];  // metas_ may grow while nested records are read
      Slot s{SlotKind::Null, 0};
      if (!memberValue(type, depth, s)) return false;
      slots.push_back(s);
    }
    objs_[index].slots = std::move(slots);
    return true;
  }

  bool memberValue(const TypeInfo& type, int depth, Slot& s) {
    // Primitives stand in the stream bare, without a record code; every other kind starts with
    // one. Whether the record found suits the declared type is left to build, as the object
    // referred to may not have been read yet.
    if (type.kind == BinaryType::Primitive) {
      switch (type.primitive) {
        case PrimitiveType::Boolean: {
          uint8_t b = 0;
          if (!u8(b)) return false;
          if (b > 1) return failed("a Boolean byte of " + std::to_string(b));
          s = {SlotKind::Bool, b};
          return true;
        }
        case PrimitiveType::Int32:
          s.kind = SlotKind::Int32;
          return i32(s.n);
        case PrimitiveType::Single:
          // The four bytes of the float are kept as an integer bit pattern until slotValue
          // converts them.
          s.kind = SlotKind::Single;
          return i32(s.n);
      }
    }
    uint8_t code = 0;
    if (!u8(code)) return false;
    return reference(code, depth, s);
  }

  // A value that lives in its own record: null, a reference, or the record itself inline.
  bool reference(uint8_t code, int depth, Slot& s) {
    if (!countRecord()) return false;
    // Libraries may be defined just ahead of the value that needs them. They fill no slot, so
    // reading goes on until the value itself turns up, and each one counts as a record.
    while (code == wire::BinaryLibrary) {
      if (!library() || !u8(code) || !countRecord()) return false;
    }
    switch (code) {
      case wire::ObjectNull:
        s = {SlotKind::Null, 0};
        return true;
      case wire::MemberReference:
        s.kind = SlotKind::Ref;
        return i32(s.n);
      case wire::BinaryObjectString:
      case wire::ClassWithMembersAndTypes:
      case wire::SystemClassWithMembersAndTypes:
      case wire::ClassWithId:
      case wire::BinaryArray:
      case wire::ArraySinglePrimitive:
        // An inline object becomes a reference to its own id, so the build treats it just like one
        // that is written elsewhere.
        s.kind = SlotKind::Ref;
        return object(code, depth + 1, s.n);
      // Null runs are refused here as well: binaryArray handles them before calling this, and a
      // single member has no use for one.
      default:
        return badRecord(code, "as a value");
    }
  }

  bool binaryArray(int depth, int32_t& id) {
    uint8_t kind = 0;
    int32_t rank = 0, length = 0;
    Obj obj;
    obj.kind = Obj::Kind::Array;
    if (!i32(id) || !u8(kind)) return false;
    if (kind != wire::SingleArray) return failed("only single-dimensional arrays are supported");
    if (!i32(rank)) return false;
    if (rank != 1) return failed("an array of rank " + std::to_string(rank));
    if (!i32(length)) return false;
    if (length < 0) return failed("a negative array length");
    if (!typeCode(obj.elementType) || !typeExtra(obj.elementType)) return false;
    BinaryType ek = obj.elementType.kind;
    if (ek != BinaryType::Class && ek != BinaryType::SystemClass && ek != BinaryType::String)
      return failed("arrays of " + std::string(nameOf(ek)) + " are not supported");
    obj.length = length;
    uint32_t index = uint32_t(objs_.size());
    if (!newId(id, std::move(obj))) return false;

    // Not reserved from the length, which is only a claim so far; the vector grows with the
    // records actually read.
    std::vector<Slot> slots;
    // Elements accounted for, which can exceed the number of slots: for a length of 5, an object,
    // a run of 3 and an object give 3 slots while covered goes 1, 4, 5.
    int64_t covered = 0;
    while (covered < length) {
      uint8_t code = 0;
      if (!u8(code)) return false;
      int32_t run = 0;
      if (code == wire::ObjectNullMultiple256) {
        uint8_t b = 0;
        if (!u8(b)) return false;
        run = b;
      } else if (code == wire::ObjectNullMultiple) {
        if (!i32(run)) return false;
      } else {
        Slot s{SlotKind::Null, 0};
        if (!reference(code, depth, s)) return false;
        slots.push_back(s);
        ++covered;
        continue;
      }
      if (run <= 0) return failed("an empty run of nulls");
      // covered never passes length, so the difference is never negative. With a length of 5 and 3
      // covered, a run of 2 fits and one of 3 is refused.
      if (run > length - covered) return failed("a run of nulls past the end of its array");
      if (!countRecord()) return false;
      slots.push_back({SlotKind::NullRun, run});
      covered += run;
    }
    objs_[index].slots = std::move(slots);
    return true;
  }

  // Every reference must name an object that appears somewhere in the stream.
  bool checkReferences() {
    // Objects that the root never reaches are checked too, so one dangling id anywhere refuses the
    // whole stream.
    for (const Obj& o : objs_)
      for (const Slot& s : o.slots) {
        if (s.kind != SlotKind::Ref) continue;
        auto it = ids_.find(s.n);
        if (it == ids_.end())
          return failedHere("a reference to object " + std::to_string(s.n) +
                            ", which never appears");
        if (objs_[it->second].kind == Obj::Kind::Library)
          return failedHere("a reference to library " + std::to_string(s.n));
      }
    return true;
  }

  // ---- building the tree -----------------------------------------------------------------

  bool charge(size_t amount) {
    // Compared before subtracting, since the unsigned budget would otherwise wrap round to a huge
    // value. Callers charge before they allocate or copy.
    if (amount > budget_) return failedHere("the decoded values would exceed the size limit");
    budget_ -= amount;
    return true;
  }

  static std::string declaredName(const TypeInfo& t) {
    std::string s(nameOf(t.kind));
    if (!t.className.empty()) s += " " + t.className;
    return s;
  }

  // Builds object `index` where a value of type `declared` belongs (nullptr: the root).
  bool build(uint32_t index, const TypeInfo* declared, int depth, Value& out) {
    // This reference stays valid through the recursion because nothing is added to objs_ once the
    // reading is over.
    Obj& o = objs_[index];
    if (o.kind == Obj::Kind::String) {
      if (declared && declared->kind != BinaryType::String)
        return failedHere("a string where " + declaredName(*declared) + " is declared");
      // Strings return before the single-use test, so many places may refer to one. Each gets its
      // own copy and pays for it: 1000 bytes used ten times cost 10 * 1001 = 10010 units.
      if (!charge(1 + o.text.size())) return false;
      out = o.text;
      return true;
    }
    // The result is a tree and cannot share a node. The mark is set before the children are built,
    // so an object that leads back to itself is caught here instead of recursing without end.
    if (o.used) return failedHere("an object is referenced more than once");
    o.used = true;
    // Counts references followed, not nesting in the stream: a long chain of top-level objects
    // linked by id is flat while reading but deep here.
    if (depth > limits_.maxDepth) return failedHere("objects are nested too deeply");
    if (!charge(1)) return false;
    if (o.kind == Obj::Kind::Ints) {
      if (declared && !(declared->kind == BinaryType::PrimitiveArray &&
                        declared->primitive == PrimitiveType::Int32))
        return failedHere("an Int32 array where " + declaredName(*declared) + " is declared");
      if (!charge(o.ints.size())) return false;
      out = Int32Array{o.ints};
      return true;
    }
    // What remains is a class or an object array, and either is accepted where a class kind is
    // declared. Class names are not compared.
    if (declared && declared->kind != BinaryType::Class &&
        declared->kind != BinaryType::SystemClass)
      return failedHere("an object where " + declaredName(*declared) + " is declared");
    if (o.kind == Obj::Kind::Class) {
      const Meta& meta = metas_[o.meta];
      ClassObject c;
      c.name = meta.name;
      c.library = meta.library;
      c.members.resize(meta.names.size());
      for (size_t i = 0; i < meta.names.size(); ++i) {
        Member& m = c.members[i];
        m.name = meta.names[i];
        m.type = meta.types[i];
        // The slots match the layout one to one, because memberValues stored one for each type. A
        // class with three Int32 members costs 4 units: one for itself and one for each member.
        if (!charge(1) || !slotValue(o.slots[i], &meta.types[i], depth, m.value)) return false;
      }
      out = std::move(c);
      return true;
    }
    ObjectArray a;
    a.elementType = o.elementType;
    a.length = o.length;
    // Only the tail is dropped, and length keeps the declared size. An object, a run of 3, an
    // object and a null make 4 slots for a length of 6; used stops at 3, and elements gets 1 + 3 +
    // 1 = 5 entries.
    size_t used = o.slots.size();
    while (used > 0 && o.slots[used - 1].kind != SlotKind::Ref) --used;  // trailing nulls
    for (size_t i = 0; i < used; ++i) {
      const Slot& s = o.slots[i];
      size_t count = s.kind == SlotKind::NullRun ? size_t(s.n) : 1;
      // A run pays for its full count before the resize, so an oversized one fails without
      // allocating.
      if (!charge(count)) return false;
      if (s.kind != SlotKind::Ref) {
        a.elements.resize(a.elements.size() + count);
        continue;
      }
      a.elements.emplace_back();
      if (!slotValue(s, &a.elementType, depth, a.elements.back())) return false;
    }
    out = std::move(a);
    return true;
  }

  bool slotValue(const Slot& s, const TypeInfo* declared, int depth, Value& out) {
    switch (s.kind) {
      case SlotKind::Null:
      case SlotKind::NullRun:
        out = Null{};
        return true;
      case SlotKind::Bool:
        out = s.n != 0;
        return true;
      case SlotKind::Int32:
        out = s.n;
        return true;
      case SlotKind::Single: {
        float f;
        // Reads the stored bits as a float rather than converting the number: 0x3F800000 becomes
        // 1.0.
        std::memcpy(&f, &s.n, 4);
        out = f;
        return true;
      }
      case SlotKind::Ref:
        // The lookup cannot miss, as checkReferences has been through every slot. Depth grows only
        // here, once for each reference followed.
        return build(ids_.at(s.n), declared, depth + 1, out);
    }
    return false;
  }

  // Points into the caller's bytes without copying them, so they must outlive the decoder.
  const unsigned char* p_;
  size_t n_;
  size_t pos_ = 0;
  DecodeLimits limits_;
  // Spent only while building; reading is bounded by the input size, the record count and the
  // depth.
  size_t budget_ = 0;
  size_t records_ = 0;
  std::string error_;
  // Indices into this stay good as it grows, but references may not, so the reading code holds on
  // to indices.
  std::vector<Obj> objs_;
  std::unordered_map<int32_t, uint32_t> ids_;
  std::vector<Meta> metas_;
  std::unordered_map<int32_t, uint32_t> metaOf_;  // object id -> the layout it was written with
};

}  // namespace

// Each call needs a fresh Decoder, since a run uses up its position, budget and used marks.
// Exceptions are turned into a failed result, so callers meet them the same way as malformed
// input.
Result<Value> decode(std::string_view bytes, const DecodeLimits& limits) {
  try {
    Decoder decoder(bytes, limits);
    return decoder.run();
  } catch (const std::bad_alloc&) {
    return fail("out of memory while decoding");
  } catch (...) {
    return fail("internal error while decoding");
  }
}

}  // namespace hb::nrbf
