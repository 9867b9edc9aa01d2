#pragma once
#include <string>

namespace hb {

/// An exclusive hold on a folder for this process: an advisory lock (flock) on a lock file in
/// it, held until release() or the end of the process. Two copies of the program on one data
/// folder would otherwise overwrite each other's progress without a word.
class FolderLock {
 public:
  enum class State {
    None,         // nothing asked yet, or released
    Held,         // this process holds the folder
    InUse,        // another process (or another open of the lock file) holds it
    Unavailable,  // the lock file cannot be opened or locked here (read-only folder...)
  };
  /// The file kept in the folder; it is left in place (removing it would race with a taker).
  static constexpr const char* kFileName = "in-use.lock";

  FolderLock() = default;
  ~FolderLock() { release(); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  /// Tries once, without waiting, to hold `dir`; releases whatever was held before.
  State acquire(const std::string& dir);
  void release();
  State state() const { return state_; }
  /// Why the lock is not held (InUse, Unavailable).
  const std::string& reason() const { return reason_; }

 private:
  int fd_ = -1;
  State state_ = State::None;
  std::string reason_;
};

}  // namespace hb
