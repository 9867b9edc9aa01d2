/*
 * Turns a skill's side tag into the matching call on `Pull`; a null `pull` does nothing.
 */
#include "weapons/SkillDrag.h"

#include "fighters/ContactTags.h"
#include "fighters/Pull.h"

namespace hb {

void SkillDrag::drag(Pull* pull, std::string_view tag, Vec2 v) {
  if (!pull) return;
  if (tag == tags::kSkillP)
    pull->Bullet(v);
  else if (tag == tags::kSkillE)
    pull->Bullet2(v);
}

void SkillDrag::dragClone(Pull* pull, std::string_view tag, Vec2 v) {
  if (!pull) return;
  if (tag == tags::kSkillP)
    pull->BulletClone(v);
  else if (tag == tags::kSkillE)
    pull->BulletClone2(v);
}

bool SkillDrag::hasBody(const Pull* pull, std::string_view tag) {
  if (!pull) return false;
  // The player's body is not looked at: true here means only that `pull` exists and the tag
  // matches.
  if (tag == tags::kSkillP) return true;
  return tag == tags::kSkillE && pull->rigiP2;
}

}  // namespace hb
