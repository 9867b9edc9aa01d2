#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hb {

class FolderLock;

/// The persistent data folder (save files, prefs.json). By default the platform's preference
/// folder for the game; `--data-dir` and tests point it elsewhere. Files written through it are
/// replaced atomically: a crash leaves either the old file or the new one, never half of one.
///
/// While a folder is in use this process holds a lock on it (FolderLock): a second copy of the
/// program on the same folder reads it but writes nothing there. Every write's outcome is
/// tracked (health()), so that a folder that refuses writes is reported once rather than lost
/// in the log, and callers can tell the player.
///
/// One per game, among the scene's services (scene.service<Storage>()); the app sets its folder
/// before the scene loads. Reading and the file checks need no folder and stay free functions.
class Storage {
 public:
  Storage();
  ~Storage();
  Storage(const Storage&) = delete;
  Storage& operator=(const Storage&) = delete;

  /// The folder, without a trailing slash (save-file names start with "/"). Chosen on first
  /// use when nobody has set it.
  const std::string& folder();
  /// Uses `dir`, creating it (and its parents) when missing, and takes it into use: the lock of
  /// the previous folder is released, this one's is taken, the write health starts afresh.
  /// False with a reason when `dir` is not a folder. A folder another process holds is still
  /// used, read-only (true; health().inUseElsewhere says so, and it is logged).
  bool setFolder(const std::string& dir, std::string* error = nullptr);
  /// Runs `fn` whenever setFolder is about to leave the current folder, while it is still held
  /// (the preference store writes its pending changes there). The number given back forgets it.
  int beforeFolderChange(std::function<void()> fn);
  void forgetFolderChange(int id);
  /// `folder()` followed by `name`; "/Weapon.dat" and "Weapon.dat" give the same path.
  std::string pathOf(std::string_view name);

  /// Replaces the file at `path` with `bytes` (temp file in the same folder, flush, rename).
  /// Refused inside a folder another process holds. The first failure after a success (or
  /// since the folder was taken into use) is logged: "Save File Not Written in " + path.
  bool write(const std::string& path, std::string_view bytes, std::string* error = nullptr);
  static constexpr size_t kNoLimit = SIZE_MAX;
  /// The whole file, or nothing when it is absent, unreadable or larger than `maxBytes`
  /// (checked before anything is read).
  static std::optional<std::string> read(const std::string& path, size_t maxBytes = kNoLimit);
  static bool exists(const std::string& path);
  static bool remove(const std::string& path);

  // Keeping progress through damage --------------------------------------------------------
  /// Next to a file: its last good copy, and a damaged version kept for a look.
  static constexpr const char* kBackupSuffix = ".bak";
  static constexpr const char* kDamagedSuffix = ".damaged";

  /// Makes "<path>.bak" the file now at `path`, which the caller has found good, before a
  /// write replaces it. Atomic (a hard link renamed over the old copy, or an atomic write), so
  /// a crash leaves the old copy or the new one. False when nothing could be kept.
  bool keepCopy(const std::string& path);
  /// Moves `path` aside as "<path>.damaged" (replacing an older one); the new path, or "".
  std::string setAside(const std::string& path);

  /// Says whether a file's content is good; on false, `why` says what is wrong.
  using Check = std::function<bool(std::string_view bytes, std::string* why)>;
  struct CheckedRead {
    enum class Status {
      Missing,   // no file
      Good,      // the file passed the check
      Restored,  // the file was damaged; its last good copy passed and is in `bytes`
      Damaged,   // the file was damaged and there is no good copy
    };
    Status status = Status::Missing;
    std::string bytes;            // Good, Restored
    std::string problem;          // Restored, Damaged: what was wrong with the file
    std::string keptAs;           // where the damaged file was moved ("" if it stayed)
    std::string restoredFrom;     // Restored: the copy the bytes came from
    bool restoredOnDisk = false;  // Restored: the copy was also put back in place of the file
  };
  /// Reads `path` and checks it; `check` runs on the file, then on its copy when the file is
  /// damaged, so the last call that passed saw the bytes returned. A file larger than `maxBytes`
  /// (seen from its size, before any read), unreadable or failing `check` is damaged: it is set
  /// aside and its last good copy, when that passes, is put back in its place. In a folder another
  /// process holds nothing is moved or written, but a good copy is still returned.
  CheckedRead readChecked(const std::string& path, size_t maxBytes, const Check& check);

  // Whether writes reach the disk -----------------------------------------------------------
  struct Health {
    /// Another process holds the folder: this one writes nothing there.
    bool inUseElsewhere = false;
    /// Why the folder is held elsewhere (inUseElsewhere).
    std::string inUseReason;
    /// Writes that failed or were refused since the folder was taken into use.
    long failedWrites = 0;
    /// The last write failed (or the folder is held elsewhere) and none has succeeded since.
    bool failing = false;
    /// What the last failed write said.
    std::string lastError;
    /// Grows by one each time writes start failing and when a folder turns out to be held
    /// elsewhere; never reset, so a watcher sees every new problem once.
    unsigned long problems = 0;
  };
  const Health& health() const { return health_; }
  /// Whether progress made now fails to reach the disk: a write failed since the folder was
  /// taken into use, or the folder is held elsewhere.
  bool savesFailed() const { return health_.failedWrites > 0 || health_.inUseElsewhere; }

  /// Asked by every write once the new bytes are in their temp file, before the rename; when
  /// it says false the write stops there, as if the process died: it returns false and leaves
  /// the temp file behind. For tests of what a crash leaves; none by default.
  using RenameGate = std::function<bool(const std::string& path)>;
  void setRenameGate(RenameGate gate) { renameGate_ = std::move(gate); }

 private:
  bool refused(const std::string& path) const;
  void noteFailure(const std::string& path, const std::string& why);

  std::string current_;
  std::unique_ptr<FolderLock> lock_;
  std::vector<std::pair<int, std::function<void()>>> leaving_;
  int nextLeaving_ = 1;
  Health health_;
  RenameGate renameGate_;
};

}  // namespace hb
