#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/TempDir.h"

namespace hb::support {

/// A fresh, empty folder for the game's saves and preferences, as a first start finds it.
/// `use()` points the game's storage at it and reads the (absent) preferences; at the end the
/// preferences still pending are written into it, as the game does when it shuts down, and the
/// folder goes with everything in it.
class DataFolder {
 public:
  explicit DataFolder(std::string_view prefix = "hb-data") : dir_(prefix) {}
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  /// Takes the folder into use; a failure says why.
  ::testing::AssertionResult use();

  const std::string& path() const { return dir_.path(); }
  std::string operator/(std::string_view name) const { return dir_ / name; }
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
  bool inUse_ = false;
};

}  // namespace hb::support
