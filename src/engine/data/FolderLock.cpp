#include "engine/data/FolderLock.h"

#include <cerrno>
#include <cstring>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace hb {

#ifdef _WIN32

// No lock on Windows yet: the folder is treated as held.
FolderLock::State FolderLock::acquire(const std::string&) {
  release();
  state_ = State::Held;
  return state_;
}

void FolderLock::release() {
  state_ = State::None;
  reason_.clear();
}

#else

FolderLock::State FolderLock::acquire(const std::string& dir) {
  release();
  std::string path = dir + "/" + kFileName;
  // O_CLOEXEC: a program the game starts must not inherit the hold.
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A lock file that exists but is not ours to write can still be locked through a read open.
  if (fd_ < 0) fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    reason_ = "cannot open " + path + ": " + std::strerror(errno);
    state_ = State::Unavailable;
    return state_;
  }
  int r;
  do {
    r = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (r != 0 && errno == EINTR);
  if (r == 0) {
    state_ = State::Held;
    return state_;
  }
  bool busy = errno == EWOULDBLOCK;
  reason_ = busy ? path + " is held by another process"
                 : "cannot lock " + path + ": " + std::strerror(errno);
  ::close(fd_);
  fd_ = -1;
  state_ = busy ? State::InUse : State::Unavailable;
  return state_;
}

void FolderLock::release() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor drops the flock
  fd_ = -1;
  state_ = State::None;
  reason_.clear();
}

#endif

}  // namespace hb
