#pragma once
#include <cstdint>
#include <string>

namespace hb {

class Scene;

/// A fingerprint of where everything is: the position and rotation of every physics body of
/// the scene, in the order the bodies' components were created, bit for bit. Two runs that
/// end with the same hash ended in the same physical state.
class StateHash {
 public:
  static uint64_t of(const Scene& scene);
  /// 16 lowercase hex digits.
  static std::string text(uint64_t hash);
};

}  // namespace hb
