#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace hb {

/// Stored preferences: int, float and string values by key, for the whole process.
/// An absent key reads as 0, 0 or ""; so does a key stored with another type. Changes live in
/// memory and go to "prefs.json" in the Storage folder (atomically) when `flush()` runs: the
/// PrefsSystem calls it at the end of every frame, and the app once more at shutdown.
/// The store follows Storage: when a folder is taken into use (setFolder), pending changes go to
/// the folder being left and the new folder's file is read.
///
/// A damaged file loses as little as can be: a value of the wrong kind drops only that key
/// (each one logged, the file kept aside as "prefs.json.damaged"); a file that cannot be read
/// at all, or is larger than kMaxFileBytes, is kept aside and its last good copy
/// ("prefs.json.bak", kept at every write) is read in its place.
class Prefs {
 public:
  static int getInt(std::string_view key, int fallback = 0);
  static float getFloat(std::string_view key, float fallback = 0);
  static std::string getString(std::string_view key, std::string_view fallback = "");
  static void setInt(std::string_view key, int value);
  static void setFloat(std::string_view key, float value);
  static void setString(std::string_view key, std::string_view value);
  static bool hasKey(std::string_view key);
  static void deleteKey(std::string_view key);
  static void deleteAll();

  /// Writes the file when something changed since the last write. False when the write failed
  /// (the changes stay pending and the next flush tries again).
  static bool flush();
  /// True when there are changes not yet on disk.
  static bool dirty();
  /// Forgets what is in memory (unsaved changes too) and reads the file again, as at start.
  static void reload();

  /// The file name inside the Storage folder.
  static constexpr const char* kFileName = "prefs.json";
  /// A file larger than this is damaged: the game keeps some twenty short values (~1 KiB).
  static constexpr size_t kMaxFileBytes = 1 << 20;
};

}  // namespace hb
