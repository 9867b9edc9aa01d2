#pragma once
#include <string>
#include <vector>

namespace hb {

/// What a load went wrong on: one line per error, each naming the file, the object or asset,
/// and the key. Loaders return it instead of throwing; empty means success.
struct LoadResult {
  std::vector<std::string> errors;

  bool ok() const { return errors.empty(); }
  explicit operator bool() const { return ok(); }
  void add(std::string e) { errors.push_back(std::move(e)); }
  void merge(const LoadResult& other) {
    errors.insert(errors.end(), other.errors.begin(), other.errors.end());
  }
  /// Every error, one per line.
  std::string text() const {
    std::string s;
    for (const auto& e : errors) s += e + "\n";
    return s;
  }
};

}  // namespace hb
