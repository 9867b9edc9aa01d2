#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

/// Puts a launched skill on its side as soon as it is live: the parts listed in `targets`
/// (children that carry their own colliders) take the skill's side tag, and with `sideLayer`
/// the skill and those parts move onto the side's layer, so that they pass through their own
/// fighter from the first step.
class SkillSideRelay : public Component {
  HB_COMPONENT(SkillSideRelay)
 public:
  std::vector<Ref<Object>> targets;
  bool sideLayer = true;

  void onCreate() override;
};

}  // namespace hb
