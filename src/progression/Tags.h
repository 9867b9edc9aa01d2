#pragma once

namespace hb {

/// Preference keys shared by name between screens.
class Tags {
 public:
  /// Read by the first-game overlay.
  static constexpr const char* beginAll = "firstGame";
};

}  // namespace hb
