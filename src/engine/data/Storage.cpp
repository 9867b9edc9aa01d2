#include "engine/data/Storage.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/AtomicFile.h"

namespace hb {

namespace fs = std::filesystem;

namespace {

std::string& current() {
  static std::string dir;
  return dir;
}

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

}  // namespace

const std::string& Storage::folder() {
  if (current().empty()) {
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
      current() = withoutTrailingSlash(dir);
    }
  }
  return current();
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
  current() = withoutTrailingSlash(dir);
  removeLeftovers(current());
  return true;
}

std::string Storage::pathOf(std::string_view name) {
  std::string p = folder();
  if (name.empty() || name.front() != '/') p += '/';
  p += name;
  return p;
}

bool Storage::write(const std::string& path, std::string_view bytes, std::string* error) {
  if (failBeforeRename) {
    // The state a crash leaves: the new bytes sit in a temp file, the old file is untouched.
    std::ofstream out(path + ".tmp-0-0", std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (error) *error = "simulated crash before rename";
    return false;
  }
  return writeFileAtomically(path, bytes, error);
}

std::optional<std::string> Storage::read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

bool Storage::exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool Storage::remove(const std::string& path) {
  std::error_code ec;
  return fs::remove(path, ec);
}

}  // namespace hb
