#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace hb {

/// Text files the game loads by name (the costume table, the remote table's fallback...),
/// from data/text/. A name is looked up as given, then with ".txt", ".csv" and ".json".
class TextResources {
 public:
  /// The folder the names are looked up in; by default the source tree's data/text.
  static const std::string& folder();
  static void setFolder(std::string dir);

  /// The file's whole text, or nothing when no such resource exists. Names are plain file
  /// names: anything with a path separator or ".." is refused.
  static std::optional<std::string> load(std::string_view name);
  static bool exists(std::string_view name);
};

}  // namespace hb
