#pragma once
#include <string>
#include <utility>
#include <variant>

namespace hb::nrbf {

/// Why an encode or decode did not succeed, in words for a log line.
struct Error {
  std::string message;
};

/// Either a value or an Error. The codec never throws; it hands one of these back instead.
template <class T>
class Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  /// Only valid when ok().
  T& value() & { return *std::get_if<0>(&state_); }
  const T& value() const& { return *std::get_if<0>(&state_); }
  T&& value() && { return std::move(*std::get_if<0>(&state_)); }
  T* operator->() { return std::get_if<0>(&state_); }
  const T* operator->() const { return std::get_if<0>(&state_); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  /// Only valid when !ok().
  const std::string& error() const { return std::get_if<1>(&state_)->message; }

 private:
  std::variant<T, Error> state_;
};

inline Error fail(std::string message) {
  return Error{std::move(message)};
}

}  // namespace hb::nrbf
