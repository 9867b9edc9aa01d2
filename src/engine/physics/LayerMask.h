#pragma once
#include <cstdint>
#include <initializer_list>

#include "engine/core/Reflection.h"

namespace hb {

/// A set of the 32 physics layers, for the layer masks of ray casts and overlap queries.
/// In data it is the list of its layer numbers, `[16, 17]`; a plain number is read as the
/// bits themselves (bit n = layer n).
struct LayerMask {
  uint32_t bits = 0;

  constexpr LayerMask() = default;
  constexpr explicit LayerMask(uint32_t b) : bits(b) {}
  static constexpr LayerMask of(std::initializer_list<int> layers) {
    LayerMask m;
    for (int l : layers)
      if (l >= 0 && l < 32) m.bits |= 1u << l;
    return m;
  }
  constexpr bool contains(int layer) const {
    return layer >= 0 && layer < 32 && ((bits >> layer) & 1u);
  }
  constexpr bool operator==(const LayerMask&) const = default;
};

template <>
struct FieldCodec<LayerMask> {
  static bool read(const Value& v, LayerMask& out, LoadContext& c);
  static Value write(const LayerMask& v, DumpContext&);
};

}  // namespace hb
