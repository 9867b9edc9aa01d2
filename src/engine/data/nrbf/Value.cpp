/*
 * Builds type descriptions, compares value trees and checks text for the codec. Equality recurses
 * from a value into its object or array, through members and elements, and back to values, so
 * comparing two roots compares whole trees. It treats different storage of the same content as
 * equal where arrays leave out trailing nulls, and compares floats by bits.
 */
#include "engine/data/nrbf/Value.h"

#include <algorithm>
#include <cstring>

namespace hb::nrbf {

// The factories set only the fields their kind uses and leave the rest at their defaults.
TypeInfo TypeInfo::of(PrimitiveType type) {
  TypeInfo t;
  t.kind = BinaryType::Primitive;
  t.primitive = type;
  return t;
}

TypeInfo TypeInfo::string() {
  TypeInfo t;
  t.kind = BinaryType::String;
  return t;
}

TypeInfo TypeInfo::systemClass(std::string name) {
  TypeInfo t;
  t.kind = BinaryType::SystemClass;
  t.className = std::move(name);
  return t;
}

TypeInfo TypeInfo::classIn(std::string name, std::string library) {
  TypeInfo t;
  t.kind = BinaryType::Class;
  t.className = std::move(name);
  t.library = std::move(library);
  return t;
}

TypeInfo TypeInfo::primitiveArray(PrimitiveType type) {
  TypeInfo t;
  t.kind = BinaryType::PrimitiveArray;
  t.primitive = type;
  return t;
}

// Compares only the fields that belong to the kind, so a leftover className on a String type makes
// no difference. The encoder relies on this to decide whether a class layout can be reused.
bool TypeInfo::operator==(const TypeInfo& other) const {
  if (kind != other.kind) return false;
  switch (kind) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      return primitive == other.primitive;
    case BinaryType::SystemClass:
      return className == other.className;
    case BinaryType::Class:
      return className == other.className && library == other.library;
    default:
      return true;
  }
}

ClassObject::ClassObject() = default;
ClassObject::ClassObject(std::string name, std::optional<std::string> library)
    : name(std::move(name)), library(std::move(library)) {}
ClassObject::ClassObject(std::string name, std::optional<std::string> library,
                         std::vector<Member> members)
    : name(std::move(name)), library(std::move(library)), members(std::move(members)) {}
ClassObject::ClassObject(const ClassObject&) = default;
// Being noexcept lets a growing vector move its elements instead of deep-copying whole subtrees.
ClassObject::ClassObject(ClassObject&&) noexcept = default;
ClassObject& ClassObject::operator=(const ClassObject&) = default;
ClassObject& ClassObject::operator=(ClassObject&&) noexcept = default;
ClassObject::~ClassObject() = default;

ObjectArray::ObjectArray() = default;
ObjectArray::ObjectArray(TypeInfo elementType, int32_t length)
    : elementType(std::move(elementType)), length(length) {}
ObjectArray::ObjectArray(TypeInfo elementType, int32_t length, std::vector<Value> elements)
    : elementType(std::move(elementType)), length(length), elements(std::move(elements)) {}
ObjectArray::ObjectArray(const ObjectArray&) = default;
ObjectArray::ObjectArray(ObjectArray&&) noexcept = default;
ObjectArray& ObjectArray::operator=(const ObjectArray&) = default;
ObjectArray& ObjectArray::operator=(ObjectArray&&) noexcept = default;
ObjectArray::~ObjectArray() = default;

// A linear search that returns the first match if names repeat. The pointer is good only until
// members is changed.
const Member* ClassObject::find(std::string_view memberName) const {
  for (const Member& m : members)
    if (m.name == memberName) return &m;
  return nullptr;
}

// Members are compared in order, so the same members in another order make a different object.
bool ClassObject::operator==(const ClassObject& other) const {
  return name == other.name && library == other.library && members == other.members;
}

// Slots past the stored elements count as null: with length 3, {x} equals {x, null, null}. The
// length itself must still match.
bool ObjectArray::operator==(const ObjectArray& other) const {
  if (!(elementType == other.elementType) || length != other.length) return false;
  static const Value kNull;
  size_t n = std::max(elements.size(), other.elements.size());
  for (size_t i = 0; i < n; ++i) {
    const Value& a = i < elements.size() ? elements[i] : kNull;
    const Value& b = i < other.elements.size() ? other.elements[i] : kNull;
    if (!(a == b)) return false;
  }
  return true;
}

// The held types must match first, so Int32 1 differs from true and null differs from an empty
// string.
bool Value::operator==(const Value& other) const {
  if (data.index() != other.data.index()) return false;
  // The variant's own comparison would use float ==, under which NaN differs from itself and 0.0
  // equals -0.0. Comparing bits reverses both.
  if (const float* f = as<float>()) {
    uint32_t a, b;
    std::memcpy(&a, f, 4);
    std::memcpy(&b, other.as<float>(), 4);
    return a == b;
  }
  return data == other.data;
}

bool Member::operator==(const Member& other) const {
  return name == other.name && type == other.type && value == other.value;
}

// Each turn reads a lead byte, derives the sequence length and the range allowed for the second
// byte, then checks the rest. Empty text is valid.
bool isValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    unsigned char c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      // The second byte alone settles these cases: E0 80 80 fails as overlong, and ED A0 80 fails
      // because it would encode U+D800.
      if (c == 0xE0) lo = 0xA0;  // overlong
      if (c == 0xED) hi = 0x9F;  // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0) lo = 0x90;  // overlong
      if (c == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
      return false;  // continuation byte, C0/C1 overlong lead, or F5..FF
    }
    // Must come before the reads below, which would otherwise run past the end on a cut-off
    // sequence. The subtraction can't wrap, as i < n here.
    if (n - i < len) return false;
    if (p[i + 1] < lo || p[i + 1] > hi) return false;
    for (size_t k = 2; k < len; ++k)
      if (p[i + k] < 0x80 || p[i + k] > 0xBF) return false;
    i += len;
  }
  return true;
}

std::string_view nameOf(BinaryType type) {
  switch (type) {
    case BinaryType::Primitive:
      return "Primitive";
    case BinaryType::String:
      return "String";
    case BinaryType::Object:
      return "Object";
    case BinaryType::SystemClass:
      return "SystemClass";
    case BinaryType::Class:
      return "Class";
    case BinaryType::ObjectArray:
      return "ObjectArray";
    case BinaryType::StringArray:
      return "StringArray";
    case BinaryType::PrimitiveArray:
      return "PrimitiveArray";
  }
  // Reached when a code cast to the enum matches no enumerator.
  return "unknown";
}

std::string_view nameOf(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
      return "Boolean";
    case PrimitiveType::Int32:
      return "Int32";
    case PrimitiveType::Single:
      return "Single";
  }
  return "unknown";
}

}  // namespace hb::nrbf
