#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace hb {

/// The persistent data folder (save files, prefs.json). By default the platform's preference
/// folder for the game; `--data-dir` and tests point it elsewhere. Files written through it are
/// replaced atomically: a crash leaves either the old file or the new one, never half of one.
class Storage {
 public:
  /// The folder, without a trailing slash (save-file names start with "/"). Chosen on first
  /// use when nobody has set it.
  static const std::string& folder();
  /// Uses `dir`, creating it (and its parents) when missing. False with a reason otherwise.
  static bool setFolder(const std::string& dir, std::string* error = nullptr);
  /// `folder()` followed by `name`; "/Weapon.dat" and "Weapon.dat" give the same path.
  static std::string pathOf(std::string_view name);

  /// Replaces the file at `path` with `bytes` (temp file in the same folder, flush, rename).
  static bool write(const std::string& path, std::string_view bytes, std::string* error = nullptr);
  /// The whole file, or nothing when it is absent or unreadable.
  static std::optional<std::string> read(const std::string& path);
  static bool exists(const std::string& path);
  static bool remove(const std::string& path);

  /// Test hook: the next writes stop after the temp file is written and before the rename, as
  /// if the process died there; they return false and leave the temp file behind.
  static inline bool failBeforeRename = false;
};

}  // namespace hb
