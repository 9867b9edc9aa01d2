#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// A reader and writer for the binary object-graph format our save files use (MS-NRBF, as the
/// runtime's BinaryFormatter writes it). This layer knows records, classes and members only; the
/// save records themselves live with the game (progression/SaveRecords.h).
namespace hb::nrbf {

/// Primitive type codes the save files use.
enum class PrimitiveType : uint8_t { Boolean = 1, Int32 = 8, Single = 11 };

/// How a member's type is recorded in a class record (BinaryTypeEnum).
enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

/// A member's declared type, with the extra information that goes with its BinaryType:
/// Primitive and PrimitiveArray carry `primitive`; SystemClass carries `className`; Class carries
/// `className` and the full name of its `library`. Only these five kinds are supported.
struct TypeInfo {
  BinaryType kind = BinaryType::Primitive;
  PrimitiveType primitive = PrimitiveType::Int32;
  std::string className;
  std::string library;

  static TypeInfo of(PrimitiveType type);
  static TypeInfo string();
  static TypeInfo systemClass(std::string name);
  static TypeInfo classIn(std::string name, std::string library);
  static TypeInfo primitiveArray(PrimitiveType type);

  bool operator==(const TypeInfo& other) const;
};

struct Null {
  bool operator==(const Null&) const { return true; }
};

struct Member;
struct Value;

/// An object of a class: its name, its library (none for the runtime's own classes, which are
/// written as system classes) and its members in declaration order.
struct ClassObject {
  std::string name;
  std::optional<std::string> library;
  std::vector<Member> members;

  // Declared here and defined where Member is complete, as the types nest in each other.
  ClassObject();
  ClassObject(std::string name, std::optional<std::string> library);
  ClassObject(std::string name, std::optional<std::string> library, std::vector<Member> members);
  ClassObject(const ClassObject&);
  ClassObject(ClassObject&&) noexcept;
  ClassObject& operator=(const ClassObject&);
  ClassObject& operator=(ClassObject&&) noexcept;
  ~ClassObject();

  /// The member called `memberName`, or nullptr.
  const Member* find(std::string_view memberName) const;
  bool operator==(const ClassObject& other) const;
};

/// A one-dimensional array of objects (Class or SystemClass elements) or strings (String
/// elements). `length` is the array's length; `elements` holds its first elements and every
/// element past them is null, so a list's spare capacity costs nothing.
struct ObjectArray {
  TypeInfo elementType;
  int32_t length = 0;
  std::vector<Value> elements;

  ObjectArray();
  ObjectArray(TypeInfo elementType, int32_t length);
  ObjectArray(TypeInfo elementType, int32_t length, std::vector<Value> elements);
  ObjectArray(const ObjectArray&);
  ObjectArray(ObjectArray&&) noexcept;
  ObjectArray& operator=(const ObjectArray&);
  ObjectArray& operator=(ObjectArray&&) noexcept;
  ~ObjectArray();

  bool operator==(const ObjectArray& other) const;
};

/// A one-dimensional array of Int32 values (every slot stored).
struct Int32Array {
  std::vector<int32_t> values;
  bool operator==(const Int32Array& other) const { return values == other.values; }
};

/// One value in the graph: a primitive, a string, an object, an array or null. A float keeps
/// its exact bits; two floats compare equal when their bits are equal (so NaN equals itself).
struct Value {
  using Storage =
      std::variant<Null, bool, int32_t, float, std::string, ClassObject, ObjectArray, Int32Array>;
  Storage data;

  Value() = default;
  Value(Storage storage) : data(std::move(storage)) {}
  template <class T, class = std::enable_if_t<std::is_constructible_v<Storage, T&&> &&
                                              !std::is_same_v<std::decay_t<T>, Value> &&
                                              !std::is_same_v<std::decay_t<T>, Storage>>>
  Value(T&& v) : data(std::forward<T>(v)) {}

  bool isNull() const { return std::holds_alternative<Null>(data); }
  template <class T>
  const T* as() const {
    return std::get_if<T>(&data);
  }
  template <class T>
  T* as() {
    return std::get_if<T>(&data);
  }

  bool operator==(const Value& other) const;
};

struct Member {
  std::string name;
  TypeInfo type;
  Value value;

  bool operator==(const Member& other) const;
};

/// True when `text` is well-formed UTF-8 as a throwing decoder accepts it: no overlong forms, no
/// encoded surrogates, nothing above U+10FFFF, no stray or missing continuation bytes.
bool isValidUtf8(std::string_view text);

/// Short words for error messages.
std::string_view nameOf(BinaryType type);
std::string_view nameOf(PrimitiveType type);

}  // namespace hb::nrbf
