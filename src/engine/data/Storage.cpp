#include "engine/data/Storage.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/AtomicFile.h"
#include "engine/data/FolderLock.h"

namespace hb {

namespace fs = std::filesystem;

namespace {

std::string withoutTrailingSlash(std::string dir) {
  while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
  return dir;
}

// Temp files of writes that a crash cut short ("Weapon.dat.tmp-<pid>-<n>"): never read, so
// clear them when the folder is taken into use.
bool isLeftover(const std::string& name) {
  size_t at = name.rfind(".tmp-");
  if (at == std::string::npos || at == 0) return false;
  std::string_view rest = std::string_view(name).substr(at + 5);
  size_t dash = rest.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) return false;
  for (size_t i = 0; i < rest.size(); ++i)
    if (i != dash && (rest[i] < '0' || rest[i] > '9')) return false;
  return true;
}

void removeLeftovers(const std::string& dir) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    if (!e.is_regular_file(ec)) continue;
    if (isLeftover(e.path().filename().string())) fs::remove(e.path(), ec);
  }
}

// Empty when the file at `path` is whole and passes `check` (its content then in `out`).
std::string problemWith(const std::string& path, size_t maxBytes, const Storage::Check& check,
                        std::string& out) {
  std::error_code ec;
  uintmax_t size = fs::file_size(path, ec);
  if (ec) return "it cannot be read: " + ec.message();
  if (size > maxBytes)
    return "it is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
           " such a file can hold";
  std::optional<std::string> bytes = Storage::read(path, maxBytes);
  if (!bytes) return "it cannot be read";
  std::string why;
  if (!check(*bytes, &why)) return why.empty() ? "its content is not valid" : why;
  out = std::move(*bytes);
  return "";
}

}  // namespace

Storage::Storage() : lock_(std::make_unique<FolderLock>()) {}
Storage::~Storage() = default;

// Files of a folder another process holds are left to it.
bool Storage::refused(const std::string& path) const {
  return health_.inUseElsewhere && path.rfind(current_ + "/", 0) == 0;
}

void Storage::noteFailure(const std::string& path, const std::string& why) {
  Health& h = health_;
  ++h.failedWrites;
  h.lastError = why;
  if (h.failing) return;
  // Once per run of failures: a folder that refuses every write says so once, not per save.
  h.failing = true;
  ++h.problems;
  Log::error("Save File Not Written in " + path + ": " + why);
}

const std::string& Storage::folder() {
  if (current_.empty()) {
    std::string dir;
    if (char* pref = SDL_GetPrefPath("HingeBrawl", "HingeBrawl")) {
      dir = pref;
      SDL_free(pref);
    } else {
      dir = (fs::current_path() / "HingeBrawlData").string();
      Log::error(std::string("no preference folder from the platform (") + SDL_GetError() +
                 "); using " + dir);
    }
    std::string why;
    if (!setFolder(dir, &why)) {
      Log::error("cannot use the data folder: " + why);
      current_ = withoutTrailingSlash(dir);
    }
  }
  return current_;
}

bool Storage::setFolder(const std::string& dir, std::string* error) {
  if (dir.empty()) {
    if (error) *error = "the data folder name is empty";
    return false;
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) {
    if (error)
      *error = dir + " is not a folder and cannot be created" +
               (ec ? ": " + ec.message() : std::string());
    return false;
  }
  if (!current_.empty())
    for (const auto& [id, fn] : leaving_) fn();
  current_ = withoutTrailingSlash(dir);
  Health& h = health_;
  unsigned long problems = h.problems;
  h = Health{};
  h.problems = problems;
  // acquire() lets go of the previous folder first (the same one too, when taken again).
  switch (lock_->acquire(current_)) {
    case FolderLock::State::InUse:
      h.inUseElsewhere = true;
      h.inUseReason = lock_->reason();
      h.failing = true;
      ++h.problems;
      Log::error("The data folder " + current_ + " is in use by another copy of the game (" +
                 lock_->reason() + "); this one reads it but saves nothing there");
      // Its temp files may be writes in progress of the other copy: leave them.
      return true;
    case FolderLock::State::Unavailable:
      // Cannot lock here (a read-only folder, a file system without locks): go on without;
      // writes that fail are reported as they come.
      Log::info("the data folder " + current_ + " is used without a lock: " + lock_->reason());
      break;
    default:
      break;
  }
  removeLeftovers(current_);
  return true;
}

int Storage::beforeFolderChange(std::function<void()> fn) {
  leaving_.emplace_back(nextLeaving_, std::move(fn));
  return nextLeaving_++;
}

void Storage::forgetFolderChange(int id) {
  std::erase_if(leaving_, [id](const auto& entry) { return entry.first == id; });
}

std::string Storage::pathOf(std::string_view name) {
  std::string p = folder();
  if (name.empty() || name.front() != '/') p += '/';
  p += name;
  return p;
}

bool Storage::write(const std::string& path, std::string_view bytes, std::string* error) {
  std::string why;
  bool ok = false;
  if (refused(path)) {
    why = "the folder is in use by another copy of the game";
  } else if (renameGate_ && !renameGate_(path)) {
    // The state a crash leaves: the new bytes sit in a temp file, the old file is untouched.
    std::ofstream out(path + ".tmp-0-0", std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    why = "simulated crash before rename";
  } else {
    ok = writeFileAtomically(path, bytes, &why);
  }
  if (ok) {
    health_.failing = false;
    return true;
  }
  noteFailure(path, why);
  if (error) *error = why;
  return false;
}

std::optional<std::string> Storage::read(const std::string& path, size_t maxBytes) {
  std::error_code ec;
  if (maxBytes != kNoLimit) {
    uintmax_t size = fs::file_size(path, ec);
    if (ec || size > maxBytes) return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  char buf[1 << 14];
  // The size was only a hint: a file that grows meanwhile is still cut off at the cap.
  while (in) {
    in.read(buf, sizeof buf);
    bytes.append(buf, static_cast<size_t>(in.gcount()));
    if (bytes.size() > maxBytes) return std::nullopt;
  }
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool Storage::exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool Storage::remove(const std::string& path) {
  std::error_code ec;
  return fs::remove(path, ec);
}

bool Storage::keepCopy(const std::string& path) {
  if (refused(path) || !exists(path)) return false;
  std::string copy = path + kBackupSuffix;
  if (linkFileAtomically(path, copy, nullptr)) return true;
  // No hard links here: write the bytes. A folder that takes no copy takes no save either,
  // and that failure is the one reported.
  std::optional<std::string> bytes = read(path);
  return bytes && writeFileAtomically(copy, *bytes, nullptr);
}

std::string Storage::setAside(const std::string& path) {
  if (refused(path)) return "";
  std::string aside = path + kDamagedSuffix;
  std::error_code ec;
  fs::rename(path, aside, ec);
  return ec ? std::string() : aside;
}

Storage::CheckedRead Storage::readChecked(const std::string& path, size_t maxBytes,
                                          const Check& check) {
  CheckedRead r;
  if (!exists(path)) return r;
  r.problem = problemWith(path, maxBytes, check, r.bytes);
  if (r.problem.empty()) {
    r.status = CheckedRead::Status::Good;
    return r;
  }
  r.status = CheckedRead::Status::Damaged;
  r.bytes.clear();
  std::string copy = path + kBackupSuffix;
  std::string good;
  bool copyGood = exists(copy) && problemWith(copy, maxBytes, check, good).empty();
  r.keptAs = setAside(path);
  if (!copyGood) return r;
  r.status = CheckedRead::Status::Restored;
  r.bytes = std::move(good);
  r.restoredFrom = copy;
  // Only once the damaged file is out of the way: it is never overwritten.
  if (!r.keptAs.empty()) r.restoredOnDisk = writeFileAtomically(path, r.bytes, nullptr);
  return r;
}

}  // namespace hb
