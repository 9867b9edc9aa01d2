#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace hb {

/// Text files the game loads by name (the costume table, the remote table's fallback...),
/// from data/text/. A name is looked up as given, then with ".txt", ".csv" and ".json".
/// One per game, among the scene's services (scene.service<TextResources>()).
class TextResources {
 public:
  /// Looks in the text folder of the data root found next to the program (DataRoot).
  TextResources();
  explicit TextResources(std::string dir) : folder_(std::move(dir)) {}

  /// The folder the names are looked up in.
  const std::string& folder() const { return folder_; }
  void setFolder(std::string dir) { folder_ = std::move(dir); }

  /// The file's whole text, or nothing when no such resource exists. Names are plain file
  /// names: anything with a path separator or ".." is refused.
  std::optional<std::string> load(std::string_view name) const;
  bool exists(std::string_view name) const;

 private:
  std::optional<std::string> pathFor(std::string_view name) const;
  std::string folder_;
};

}  // namespace hb
