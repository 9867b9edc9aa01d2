/*
 * Holds one tagged value: kind_ names the alternative, and the payload fields sit side by side
 * rather than in a union. Constructors and the array() and object() factories choose the kind; the
 * accessors return their field without checking it, so a string read as a number gives 0 instead
 * of failing. Looking up an absent key with [] gives a shared null, which lets nested reads chain
 * through missing members.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hb {

/// A small JSON-shaped value. Reflection reads and writes fields through it, so that only the
/// data loaders need the JSON library.
class Value {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };
  using Member = std::pair<std::string, Value>;

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : kind_(Kind::Bool), number_(b ? 1 : 0) {}
  Value(int n) : kind_(Kind::Number), number_(n) {}
  Value(int64_t n) : kind_(Kind::Number), number_(static_cast<double>(n)) {}
  Value(float n) : kind_(Kind::Number), number_(n) {}
  Value(double n) : kind_(Kind::Number), number_(n) {}
  Value(const char* s) : kind_(Kind::String), string_(s) {}
  Value(std::string s) : kind_(Kind::String), string_(std::move(s)) {}
  Value(std::string_view s) : kind_(Kind::String), string_(s) {}

  static Value array() {
    Value v;
    v.kind_ = Kind::Array;
    return v;
  }
  static Value object() {
    Value v;
    v.kind_ = Kind::Object;
    return v;
  }

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  bool isBool() const { return kind_ == Kind::Bool; }
  bool isNumber() const { return kind_ == Kind::Number; }
  bool isString() const { return kind_ == Kind::String; }
  bool isArray() const { return kind_ == Kind::Array; }
  bool isObject() const { return kind_ == Kind::Object; }

  // Bools and numbers share number_, so 2.5 reads as true, while a string reads as false whatever
  // its text.
  bool asBool() const { return number_ != 0; }
  double asNumber() const { return number_; }
  const std::string& asString() const { return string_; }

  // Arrays
  const std::vector<Value>& items() const { return items_; }
  std::vector<Value>& items() { return items_; }
  // Meant for a value made by array(): kind_ stays as it is, and size() counts items only for
  // arrays.
  void push(Value v) { items_.push_back(std::move(v)); }
  size_t size() const { return kind_ == Kind::Array ? items_.size() : members_.size(); }
  const Value& operator[](size_t i) const { return items_[i]; }

  // Objects (members keep their order)
  const std::vector<Member>& members() const { return members_; }
  std::vector<Member>& members() { return members_; }
  // The pointer aims into members_, so a later set() that adds a member may invalidate it.
  const Value* find(std::string_view key) const;
  bool has(std::string_view key) const { return find(key) != nullptr; }
  /// Member by key, or a shared null value when absent.
  const Value& operator[](std::string_view key) const;
  /// Sets (or replaces) a member.
  Value& set(std::string_view key, Value v);

  static const Value& null();

 private:
  Kind kind_ = Kind::Null;
  double number_ = 0;
  std::string string_;
  std::vector<Value> items_;
  std::vector<Member> members_;
};

}  // namespace hb
