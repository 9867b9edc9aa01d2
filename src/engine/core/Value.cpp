/*
 * Looks object members up by a linear scan over exact key text, which keeps them in insertion
 * order.
 */
#include "engine/core/Value.h"

namespace hb {

const Value& Value::null() {
  static const Value v;
  return v;
}

const Value* Value::find(std::string_view key) const {
  for (const auto& m : members_)
    if (m.first == key) return &m.second;
  return nullptr;
}

const Value& Value::operator[](std::string_view key) const {
  const Value* v = find(key);
  return v ? *v : null();
}

Value& Value::set(std::string_view key, Value v) {
  // Setting a member on anything but an object, even an array, discards the old content first.
  if (kind_ != Kind::Object) {
    *this = object();
  }
  for (auto& m : members_)
    if (m.first == key) return m.second = std::move(v);
  members_.emplace_back(std::string(key), std::move(v));
  return members_.back().second;
}

}  // namespace hb
