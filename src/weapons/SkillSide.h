#pragma once
#include <string_view>

namespace hb {

class Object;

/// Whom a skill object may hurt, read from its side tag: "skillP" (launched by the player's
/// side) or "skillE" (the enemy's side). Any other tag ("Untagged") belongs to no side and
/// hurts nobody.
class SkillSide {
 public:
  /// The layer of a side's held weapons for a side tag (8 "skillP", 10 "skillE"), or
  /// `current` for any other tag.
  static int layerFor(std::string_view sideTag, int current);
  /// Moves `o` onto its side's layer, so that it passes through its own side.
  static void takeSideLayer(Object& o);
  /// A contact that a skill object of `sideTag` ignores: its own side's skill objects,
  /// fighters and weapons. Everything else (the other side, the arena, traps, scenery)
  /// counts as a hit.
  static bool isFriendly(std::string_view sideTag, std::string_view otherTag);
  /// The own side's fighter tag: "player" for "skillP", "enemy" for "skillE".
  static bool isOwnFighter(std::string_view sideTag, std::string_view otherTag);
  /// Gives `to` the side tag of `from` (launchers pass their tag on to what they release).
  static void passTag(const Object& from, Object& to);
};

}  // namespace hb
