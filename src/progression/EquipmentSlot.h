#pragma once

namespace hb {

/// Where a fighter holds a weapon.
enum class EquipmentSlot { Head = 0, Hands = 1, Legs = 2 };

}  // namespace hb
