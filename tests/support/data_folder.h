#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Services.h"

#include "support/temp_dir.h"

namespace hb::support {

/// A fresh, empty folder for the game's saves and preferences, as a first start finds it.
/// `use()` points the storage of the given services at it and reads the (absent) preferences;
/// at the end the preferences still pending are written into it, as the game does when it shuts
/// down, and the folder goes with everything in it.
class DataFolder {
 public:
  explicit DataFolder(std::string_view prefix = "hb-data") : dir_(prefix) {}
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  /// Takes the folder into use; a failure says why.
  ::testing::AssertionResult use(std::shared_ptr<Services> services);

  const std::string& path() const { return dir_.path(); }
  std::string operator/(std::string_view name) const { return dir_ / name; }
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
  std::shared_ptr<Services> services_;  // kept until the last preferences are written
};

}  // namespace hb::support
