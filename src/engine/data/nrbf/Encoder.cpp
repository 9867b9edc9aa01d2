/*
 * Turns a tree of values into a record stream by working through a queue. The run writes the
 * header, then takes objects off the queue one at a time; each writes its own record and, for an
 * object or array inside it, only a reference plus a new queue entry. Every writer appends to one
 * output buffer and draws ids from one counter, while tables of libraries, class layouts and
 * strings let later records point back to earlier ones. The first failure is kept, ends the loop
 * and is returned in place of the bytes.
 */
#include "engine/data/nrbf/Encoder.h"

#include <climits>
#include <cstring>
#include <deque>
#include <map>
#include <unordered_map>

#include "engine/data/nrbf/Wire.h"

namespace hb::nrbf {
namespace {

// Good for one run only: nothing resets the output, the id counter or the tables between calls.
class Encoder {
 public:
  explicit Encoder(const EncodeOptions& options) : options_(options) {}

  Result<std::string> run(const Value& root) {
    if (!root.as<ClassObject>() && !root.as<ObjectArray>() && !root.as<Int32Array>() &&
        !root.as<std::string>())
      return fail("the root must be an object, an array or a string");
    u8(wire::SerializedStreamHeader);
    i32(1);   // root id
    i32(-1);  // header id
    i32(1);   // major version
    i32(0);   // minor version
    // No id has been drawn yet, so this is 1 and agrees with the root id already written in the
    // header.
    int32_t rootId = newId();
    // A string root is written on the spot, as writeObject takes only objects and arrays. The
    // queue then stays empty and the loop below is skipped.
    if (const std::string* s = root.as<std::string>()) {
      if (!isValidUtf8(*s)) return fail("the root string is not valid UTF-8");
      u8(wire::BinaryObjectString);
      i32(rootId);
      lps(*s);
    } else {
      // The queue points into the caller's tree, so the tree must stay alive and unchanged until
      // the run ends.
      queue_.push_back({&root, rootId});
    }
    while (!queue_.empty() && error_.empty()) {
      // Copied, because pop_front destroys the entry before its object is written.
      Pending next = queue_.front();
      queue_.pop_front();
      writeObject(*next.value, next.id);
    }
    // A failure can leave half a record in out_, so the buffer is handed over only when no error
    // was recorded.
    if (!error_.empty()) return fail(error_);
    u8(wire::MessageEnd);
    return std::move(out_);
  }

 private:
  // An object whose id is already fixed but whose record is still to be written.
  struct Pending {
    const Value* value;
    int32_t id;
  };
  // A class description already in the stream. objectId is the object that carried it, which a
  // later ClassWithId record names instead of repeating the description.
  struct Layout {
    std::vector<std::string> names;
    std::vector<TypeInfo> types;
    int32_t objectId;
  };

  void u8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
  // Low byte first, whatever the host's byte order: 300 (0x12C) becomes 2C 01 00 00.
  void i32(int32_t v) {
    auto u = static_cast<uint32_t>(v);
    for (int k = 0; k < 4; ++k) u8(static_cast<uint8_t>(u >> (8 * k)));
  }
  // Copies the bits rather than converting the number, so NaN payloads and negative zero survive.
  void f32(float v) {
    int32_t bits;
    std::memcpy(&bits, &v, 4);
    i32(bits);
  }
  // The length goes first, seven bits per byte from the low end, with the high bit set while more
  // follow. A length of 300 gives AC 02; an empty string still gives one 0 byte, which is why the
  // loop tests at its end.
  void lps(std::string_view s) {
    auto n = static_cast<uint32_t>(s.size());
    do {
      uint8_t b = n & 0x7F;
      n >>= 7;
      u8(n ? (b | 0x80) : b);
    } while (n);
    out_.append(s);
  }
  bool text(std::string_view s, const char* what) {
    if (s.size() > INT32_MAX) return failed(std::string(what) + " is too long");
    if (!isValidUtf8(s)) return failed(std::string(what) + " is not valid UTF-8");
    return true;
  }

  // Keeps the first message, since later ones may only be consequences of it. Returns false so
  // that bool writers can return the call directly.
  bool failed(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
  }

  // Objects, strings and libraries share this counter. At the limit it records an error and still
  // returns a number, so callers have to look at error_ rather than at the id.
  int32_t newId() {
    if (nextId_ == INT32_MAX) {
      failed("too many objects");
      return nextId_;
    }
    return nextId_++;
  }

  // The id of a library, writing its BinaryLibrary record the first time it is needed.
  int32_t libraryId(const std::string& name) {
    // This may write a whole record, so call it before starting the record that needs the library,
    // or the two would be interleaved.
    auto it = libraries_.find(name);
    if (it != libraries_.end()) return it->second;
    if (!text(name, "a library name")) return 0;
    int32_t id = newId();
    libraries_.emplace(name, id);
    u8(wire::BinaryLibrary);
    i32(id);
    lps(name);
    return id;
  }

  void typeCode(const TypeInfo& t) { u8(static_cast<uint8_t>(t.kind)); }

  bool typeExtra(const TypeInfo& t) {
    switch (t.kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        u8(static_cast<uint8_t>(t.primitive));
        return true;
      case BinaryType::String:
        return true;
      case BinaryType::SystemClass:
        if (!text(t.className, "a class name")) return false;
        lps(t.className);
        return true;
      case BinaryType::Class: {
        if (!text(t.className, "a class name")) return false;
        lps(t.className);
        // Only looked up here, because the enclosing record is already open. The caller must have
        // run libraryId for this library beforehand.
        auto lib = libraries_.find(t.library);
        if (lib == libraries_.end()) return failed("library " + t.library + " was not written");
        i32(lib->second);
        return true;
      }
      default:
        return failed("member type " + std::string(nameOf(t.kind)) + " is not supported");
    }
  }

  void writeObject(const Value& v, int32_t id) {
    if (const auto* c = v.as<ClassObject>()) return writeClass(*c, id);
    if (const auto* a = v.as<ObjectArray>()) return writeArray(*a, id);
    if (const auto* a = v.as<Int32Array>()) {
      if (a->values.size() > INT32_MAX) return (void)failed("an Int32 array is too long");
      u8(wire::ArraySinglePrimitive);
      i32(id);
      i32(static_cast<int32_t>(a->values.size()));
      u8(static_cast<uint8_t>(PrimitiveType::Int32));
      for (int32_t x : a->values) i32(x);
      return;
    }
    failed("only objects and arrays are written as separate records");
  }

  // Writes a head, which is either a full description or a link to an earlier one, and then the
  // member values in the same order.
  void writeClass(const ClassObject& c, int32_t id) {
    std::optional<int32_t> lib;
    if (c.library) lib = libraryId(*c.library);
    if (!error_.empty()) return;
    if (c.members.size() > INT32_MAX)
      return (void)failed("class " + c.name + " has too many members");

    // One class name can have several layouts, since member names and types come from each object.
    // If one object declares a member as String and the next declares it as Int32, both get full
    // descriptions, and later objects link to whichever matches exactly.
    std::vector<Layout>& known = classes_[{c.library, c.name}];
    const Layout* match = nullptr;
    for (const Layout& l : known) {
      bool same = l.names.size() == c.members.size();
      for (size_t i = 0; same && i < c.members.size(); ++i)
        same = l.names[i] == c.members[i].name && l.types[i] == c.members[i].type;
      if (same) {
        match = &l;
        break;
      }
    }

    if (match) {
      u8(wire::ClassWithId);
      i32(id);
      i32(match->objectId);
    } else {
      // Libraries of the member types come before the record that names them.
      for (const Member& m : c.members)
        if (m.type.kind == BinaryType::Class) libraryId(m.type.library);
      if (!error_.empty()) return;
      if (!text(c.name, "a class name")) return;
      u8(lib ? wire::ClassWithMembersAndTypes : wire::SystemClassWithMembersAndTypes);
      i32(id);
      lps(c.name);
      i32(static_cast<int32_t>(c.members.size()));
      Layout layout{{}, {}, id};
      for (const Member& m : c.members) {
        if (!text(m.name, "a member name")) return;
        lps(m.name);
        layout.names.push_back(m.name);
        layout.types.push_back(m.type);
      }
      // All type codes come first, then all the extra details, so these two loops can't be merged.
      for (const Member& m : c.members) typeCode(m.type);
      for (const Member& m : c.members)
        if (!typeExtra(m.type)) return;
      if (lib) i32(*lib);
      known.push_back(std::move(layout));
    }
    for (const Member& m : c.members)
      if (!writeMemberValue(c.name, m)) return;
  }

  // Primitives are written as bare bytes, because the class description already gives their type.
  // Strings, objects, arrays and nulls each begin with a record code.
  bool writeMemberValue(const std::string& className, const Member& m) {
    auto mismatch = [&] {
      return failed("member " + className + "." + m.name + " does not hold a value of its type " +
                    std::string(nameOf(m.type.kind)));
    };
    const Value& v = m.value;
    switch (m.type.kind) {
      case BinaryType::Primitive:
        switch (m.type.primitive) {
          case PrimitiveType::Boolean:
            if (!v.as<bool>()) return mismatch();
            u8(*v.as<bool>() ? 1 : 0);
            return true;
          case PrimitiveType::Int32:
            if (!v.as<int32_t>()) return mismatch();
            i32(*v.as<int32_t>());
            return true;
          case PrimitiveType::Single:
            if (!v.as<float>()) return mismatch();
            f32(*v.as<float>());
            return true;
        }
        return failed("unknown primitive type");
      case BinaryType::String:
        if (v.isNull()) {
          u8(wire::ObjectNull);
          return true;
        }
        if (!v.as<std::string>()) return mismatch();
        return writeString(*v.as<std::string>());
      case BinaryType::SystemClass:
      case BinaryType::Class:
        if (v.isNull()) {
          u8(wire::ObjectNull);
          return true;
        }
        if (!v.as<ClassObject>() && !v.as<ObjectArray>()) return mismatch();
        return writeReference(v);
      case BinaryType::PrimitiveArray:
        if (v.isNull()) {
          u8(wire::ObjectNull);
          return true;
        }
        if (!v.as<Int32Array>() || m.type.primitive != PrimitiveType::Int32) return mismatch();
        return writeReference(v);
      default:
        return failed("member type " + std::string(nameOf(m.type.kind)) + " is not supported");
    }
  }

  // Objects are written later, in the order they are met; here only a reference to them.
  bool writeReference(const Value& v) {
    // Drawing the id here, not when the record is written, makes ids follow the order in which
    // objects are met. Each call takes a new id, so two equal objects are written twice.
    int32_t id = newId();
    queue_.push_back({&v, id});
    u8(wire::MemberReference);
    i32(id);
    return error_.empty();
  }

  bool writeString(const std::string& s) {
    if (!text(s, "a string")) return false;
    // With sharing off, two "a" values give two string records, while two empty strings give one
    // record and one reference.
    bool shared = options_.shareEqualStrings || s.empty();
    if (shared) {
      auto it = strings_.find(s);
      if (it != strings_.end()) {
        u8(wire::MemberReference);
        i32(it->second);
        return true;
      }
    }
    int32_t id = newId();
    if (shared) strings_.emplace(s, id);
    u8(wire::BinaryObjectString);
    i32(id);
    lps(s);
    return error_.empty();
  }

  // A count of 0 writes nothing, 1 a plain null, 2 to 255 a one-byte count and 256 or more a
  // four-byte count. The count is 64-bit and is split if it exceeds INT32_MAX.
  void nulls(int64_t count) {
    while (count > 0) {
      int64_t run = std::min<int64_t>(count, INT32_MAX);
      if (run == 1) {
        u8(wire::ObjectNull);
      } else if (run < 256) {
        u8(wire::ObjectNullMultiple256);
        u8(static_cast<uint8_t>(run));
      } else {
        u8(wire::ObjectNullMultiple);
        i32(static_cast<int32_t>(run));
      }
      count -= run;
    }
  }

  void writeArray(const ObjectArray& a, int32_t id) {
    const TypeInfo& et = a.elementType;
    if (et.kind != BinaryType::Class && et.kind != BinaryType::SystemClass &&
        et.kind != BinaryType::String)
      return (void)failed("arrays of " + std::string(nameOf(et.kind)) + " are not supported");
    if (a.length < 0 || a.elements.size() > static_cast<size_t>(a.length))
      return (void)failed("an array holds more elements than its length");
    if (et.kind == BinaryType::Class) libraryId(et.library);
    if (!error_.empty()) return;
    u8(wire::BinaryArray);
    i32(id);
    u8(wire::SingleArray);
    i32(1);  // rank
    i32(a.length);
    typeCode(et);
    if (!typeExtra(et)) return;

    // Nulls are held back until a real element arrives, so that neighbours share one record. They
    // must be flushed before that element, or it would land in the wrong slot.
    int64_t pendingNulls = 0;
    for (const Value& e : a.elements) {
      if (e.isNull()) {
        ++pendingNulls;
        continue;
      }
      nulls(pendingNulls);
      pendingNulls = 0;
      if (et.kind == BinaryType::String) {
        if (!e.as<std::string>()) return (void)failed("a string array holds a non-string");
        if (!writeString(*e.as<std::string>())) return;
      } else {
        if (!e.as<ClassObject>() && !e.as<ObjectArray>())
          return (void)failed("an array of " + et.className + " holds a non-object");
        if (!writeReference(e)) return;
      }
    }
    // Trailing stored nulls join the slots that were never stored: length 5 with elements {x,
    // null} ends in one run of 1 + 3 = 4.
    nulls(pendingNulls + (a.length - static_cast<int64_t>(a.elements.size())));
  }

  // A reference, so the options must outlive the encoder.
  const EncodeOptions& options_;
  std::string out_;
  std::string error_;
  int32_t nextId_ = 1;
  std::deque<Pending> queue_;
  std::unordered_map<std::string, int32_t> libraries_;
  std::map<std::pair<std::optional<std::string>, std::string>, std::vector<Layout>> classes_;
  std::unordered_map<std::string, int32_t> strings_;
};

}  // namespace

Result<std::string> encode(const Value& root, const EncodeOptions& options) {
  Encoder encoder(options);
  return encoder.run(root);
}

}  // namespace hb::nrbf
