#pragma once
#include <string>

namespace hb {

/// Where the game's data folder (scenes, templates, sprites, text...) is when nobody says:
/// "data" next to the running program, as it ships; else the nearest "data" in a folder above
/// it, which is the source tree's when the program runs from a build folder inside the tree.
/// A candidate counts only when it holds a "scenes" folder. "data" (relative) when none does.
class DataRoot {
 public:
  static std::string find();
  /// The same search starting from the program at `exe`.
  static std::string findFrom(const std::string& exe);
};

}  // namespace hb
