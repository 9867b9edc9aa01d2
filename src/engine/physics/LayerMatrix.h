#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace hb {

/// Which of the 32 physics layers touch which, and the layers' names. Symmetric.
/// Until a file is loaded every layer touches every layer.
class LayerMatrix {
 public:
  static constexpr int kLayers = 32;

  LayerMatrix();

  bool collide(int a, int b) const {
    return a >= 0 && a < kLayers && b >= 0 && b < kLayers && ((rows_[a] >> b) & 1u);
  }
  void set(int a, int b, bool collide);
  /// Bit b set when layer `a` touches layer b.
  uint32_t row(int a) const { return a >= 0 && a < kLayers ? rows_[a] : 0; }

  const std::string& name(int layer) const;
  /// The layer of that name, or -1.
  int index(std::string_view name) const;

  /// Reads data/physics.json: {"layers": {"8": "PlayerWeapon", ...},
  /// "collisions": {"PlayerWeapon": ["Enemy", "Arena", ...], ...}}. A pair listed in either
  /// direction touches, every other pair does not. On failure logs one error naming the file
  /// and keeps the matrix unchanged.
  bool load(const std::string& path);

 private:
  std::array<uint32_t, kLayers> rows_;
  std::array<std::string, kLayers> names_;
};

}  // namespace hb
