#pragma once
// Side rules of a skill object, kept in one place until the shared skill units take over.
// Same names as the shared ones, so switching is a rename.
#include <string_view>

#include "engine/core/Object.h"
#include "fighters/ContactTags.h"

namespace hb::skillside {

/// The other collider is of the skill's own side (its fighters, weapons, skill objects).
inline bool isFriendly(std::string_view own, std::string_view other) {
  return tags::skillIgnores(own, other);
}
/// Layer 8 for "skillP", 10 for "skillE", unchanged otherwise.
inline void takeSideLayer(Object& o) {
  if (o.tag == tags::kSkillP)
    o.layer = layers::kPlayerWeapon;
  else if (o.tag == tags::kSkillE)
    o.layer = layers::kEnemyWeapon;
}

}  // namespace hb::skillside
