#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace hb {

class Services;
class Storage;

/// Stored preferences: int, float and string values by key, for one game (among its scene's
/// services: scene.service<Prefs>(), kept in the folder of the scene's Storage).
/// An absent key reads as 0, 0 or ""; so does a key stored with another type. Changes live in
/// memory and go to "prefs.json" in the Storage folder (atomically) when `flush()` runs: the
/// PrefsSystem calls it at the end of every frame, and the app once more at shutdown.
/// The store follows its Storage: when a folder is taken into use (setFolder), pending changes
/// go to the folder being left and the new folder's file is read.
///
/// A damaged file loses as little as can be: a value of the wrong kind drops only that key
/// (each one logged, the file kept aside as "prefs.json.damaged"); a file that cannot be read
/// at all, or is larger than kMaxFileBytes, is kept aside and its last good copy
/// ("prefs.json.bak", kept at every write) is read in its place.
class Prefs {
 public:
  explicit Prefs(std::shared_ptr<Storage> storage);
  /// The preferences of the game's storage (made when missing).
  explicit Prefs(Services& services);
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  int getInt(std::string_view key, int fallback = 0);
  float getFloat(std::string_view key, float fallback = 0);
  std::string getString(std::string_view key, std::string_view fallback = "");
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);
  bool hasKey(std::string_view key);
  void deleteKey(std::string_view key);
  void deleteAll();

  /// Writes the file when something changed since the last write. False when the write failed
  /// (the changes stay pending and the next flush tries again).
  bool flush();
  /// True when there are changes not yet on disk.
  bool dirty();
  /// Forgets what is in memory (unsaved changes too) and reads the file again, as at start.
  void reload();

  Storage& storage() { return *storage_; }

  /// The file name inside the Storage folder.
  static constexpr const char* kFileName = "prefs.json";
  /// A file larger than this is damaged: the game keeps some twenty short values (~1 KiB).
  static constexpr size_t kMaxFileBytes = 1 << 20;

  struct Store;

 private:
  Store& bound();
  std::shared_ptr<Storage> storage_;
  std::unique_ptr<Store> store_;
  int leaving_ = 0;
};

}  // namespace hb
