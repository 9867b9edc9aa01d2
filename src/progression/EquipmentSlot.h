#pragma once
#include "engine/core/Reflection.h"

namespace hb {

/// Where a fighter holds a weapon.
enum class EquipmentSlot { Head = 0, Hands = 1, Legs = 2 };

/// The names data may give the slots.
template <>
struct EnumNames<EquipmentSlot> {
  static constexpr std::array<EnumName<EquipmentSlot>, 3> list{{{"Head", EquipmentSlot::Head},
                                                                {"Hands", EquipmentSlot::Hands},
                                                                {"Legs", EquipmentSlot::Legs}}};
};

}  // namespace hb
