#include "weapons/SkillLifetime.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace hb {

bool SkillLifetime::tick(Component& owner, float seconds) {
  double now = owner.time().time();
  // A request made in an earlier frame is checked before this frame's own, as a routine
  // started now could end no sooner than the next frame.
  if (now >= deadline_) {
    owner.scene().destroy(&owner.object());
    return true;
  }
  deadline_ = std::min(deadline_, now + seconds);
  return false;
}

bool SkillLifetime::countdown(Component& owner, float& left) {
  left -= owner.time().delta();
  if (left > 0) return false;
  owner.scene().destroy(&owner.object());
  return true;
}

}  // namespace hb
