#pragma once
#include "engine/core/Component.h"

namespace hb {

class Scene;

/// What the player's weapon skills did over a run: skills launched by the player's side and
/// enemy body parts they struck. Kept on one object of the scene, made on first use.
class SkillTally : public Component {
  HB_COMPONENT(SkillTally)
 public:
  int skillShots = 0;
  int skillHits = 0;

  /// The scene's tally, made when it has none.
  static SkillTally& of(Scene& scene);
  /// The scene's tally, or null when nothing was counted yet.
  static const SkillTally* find(const Scene& scene);
};

}  // namespace hb
