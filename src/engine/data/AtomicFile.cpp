/*
 * Replaces files by preparing a temporary name beside the target and renaming it into place, so
 * the target path is touched by the rename alone. temporaryPathFor supplies the name, one writer
 * per platform fills it, and linkFileAtomically takes the same route with a hard link instead of
 * bytes. Failures return through setError, which makes the message optional.
 */
#include "engine/data/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#ifdef _WIN32
#include <process.h>
#include <fstream>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace hb {
namespace {

bool setError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

}  // namespace

std::string temporaryPathFor(const std::string& path) {
  static std::atomic<unsigned> counter{0};
#ifdef _WIN32
  long pid = _getpid();
#else
  long pid = static_cast<long>(getpid());
#endif
  // The process id separates programs and the atomic counter separates threads: if the first two
  // calls in process 42 both name a.json, they get a.json.tmp-42-0 and a.json.tmp-42-1.
  return path + ".tmp-" + std::to_string(pid) + "-" + std::to_string(counter++);
}

bool linkFileAtomically(const std::string& existing, const std::string& path, std::string* error) {
  namespace fs = std::filesystem;
  std::string temp = temporaryPathFor(path);
  std::error_code ec;
  fs::create_hard_link(existing, temp, ec);
  if (ec) return setError(error, "cannot link " + existing + " as " + temp + ": " + ec.message());
  fs::rename(temp, path, ec);
  // The cleanup reports into its own code, so the rename's result in ec survives for the test
  // below.
  std::error_code ignored;
  // Renaming one name of a file over another name of the same file does nothing: drop the
  // temporary name then (after a successful rename it is already gone).
  fs::remove(temp, ignored);
  if (ec) return setError(error, "cannot rename " + temp + " to " + path + ": " + ec.message());
  return true;
}

#ifdef _WIN32

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  std::string temp = temporaryPathFor(path);
  {
    // Binary mode keeps Windows from turning each newline byte into two.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return setError(error, "cannot create " + temp);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      std::remove(temp.c_str());
      return setError(error, "cannot write " + temp);
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::remove(temp.c_str());
    return setError(error, "cannot rename " + temp + " to " + path + ": " + ec.message());
  }
  return true;
}

#else

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  std::string temp = temporaryPathFor(path);
  // O_EXCL refuses a name that already exists, so a leftover file is reported rather than
  // overwritten.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return setError(error, "cannot create " + temp + ": " + std::strerror(errno));
  auto abandon = [&](const std::string& what) {
    // Built before the cleanup, since close and unlink may change errno.
    std::string message = what + " " + temp + ": " + std::strerror(errno);
    ::close(fd);
    ::unlink(temp.c_str());
    return setError(error, message);
  };
  size_t done = 0;
  while (done < bytes.size()) {
    // A write may take fewer bytes than asked: if 4096 of 10000 go through, the next round offers
    // the remaining 5904.
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon("cannot write");
    }
    done += static_cast<size_t>(n);
  }
  // The bytes must reach the disk before the rename, or a crash could leave the new name on
  // incomplete content.
  if (::fsync(fd) != 0) return abandon("cannot flush");
  // abandon would close the descriptor a second time, so this failure cleans up by itself.
  if (::close(fd) != 0) {
    std::string message = "cannot close " + temp + ": " + std::strerror(errno);
    ::unlink(temp.c_str());
    return setError(error, message);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    std::string message = "cannot rename " + temp + " to " + path + ": " + std::strerror(errno);
    ::unlink(temp.c_str());
    return setError(error, message);
  }
  // Make the rename itself durable; failing here does not undo a completed replace.
  std::filesystem::path dir = std::filesystem::path(path).parent_path();
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

#endif

}  // namespace hb
