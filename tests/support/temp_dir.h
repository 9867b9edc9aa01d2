#pragma once
#include <string>
#include <string_view>

namespace hb::support {

/// A fresh, empty folder under the system temp folder, removed with everything in it at the
/// end. `prefix` starts the folder's name, so that one left behind by a crash says whose it was.
class TempDir {
 public:
  explicit TempDir(std::string_view prefix = "hb-test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(std::string_view name) const;

  /// Writes `text` to `name` (folders created as needed) and returns the full path.
  std::string write(std::string_view name, std::string_view text) const;
  /// The whole of `name`, "" when it cannot be read.
  std::string read(std::string_view name) const;

 private:
  std::string path_;
};

}  // namespace hb::support
