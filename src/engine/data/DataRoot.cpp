/*
 * Locates the data folder by climbing from the executable's directory, testing at most four
 * directories for data/scenes, and falls back to the relative path data.
 */
#include "engine/data/DataRoot.h"

#include <filesystem>

namespace hb {

namespace fs = std::filesystem;

std::string DataRoot::findFrom(const std::string& exe) {
  std::error_code ec;
  fs::path dir = fs::path(exe).parent_path();
  // build/test/hingebrawl and build/release/bench/bench_x sit two or three levels down.
  for (int up = 0; up < 4 && !dir.empty(); ++up) {
    fs::path data = dir / "data";
    if (fs::is_directory(data / "scenes", ec)) return data.string();
    // The root directory is its own parent, so the climb ends there.
    if (dir == dir.parent_path()) break;
    dir = dir.parent_path();
  }
  return "data";
}

std::string DataRoot::find() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "data";
  return findFrom(exe.string());
}

}  // namespace hb
