/*
 * Maps side tags to layers and answers whether a touched tag belongs to the same side, holding no
 * state of its own.
 */
#include "weapons/SkillSide.h"

#include "engine/core/Object.h"
#include "fighters/ContactTags.h"

namespace hb {

int SkillSide::layerFor(std::string_view sideTag, int current) {
  if (sideTag == tags::kSkillP) return layers::kPlayerWeapon;
  if (sideTag == tags::kSkillE) return layers::kEnemyWeapon;
  return current;
}

void SkillSide::takeSideLayer(Object& o) {
  // The tag must be set before this call, since the layer is picked from it.
  o.layer = layerFor(o.tag, o.layer);
}

bool SkillSide::isFriendly(std::string_view sideTag, std::string_view otherTag) {
  return tags::skillIgnores(sideTag, otherTag);
}

// Narrower than isFriendly(): only the fighter's tag matches, not its weapons or skill objects.
bool SkillSide::isOwnFighter(std::string_view sideTag, std::string_view otherTag) {
  return (sideTag == tags::kSkillP && otherTag == tags::kPlayer) ||
         (sideTag == tags::kSkillE && otherTag == tags::kEnemy);
}

void SkillSide::passTag(const Object& from, Object& to) {
  to.tag = from.tag;
}

}  // namespace hb
