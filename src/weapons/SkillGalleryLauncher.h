#pragma once
#include "engine/core/Component.h"

namespace hb {

/// Fires the skill of the weapon held below it on a fixed beat, cooldown or not: the skill
/// gallery shows every weapon's skill in flight side by side.
class SkillGalleryLauncher : public Component {
  HB_COMPONENT(SkillGalleryLauncher)
 public:
  /// Seconds before the first firing.
  float delay = 0.1f;
  /// Seconds between firings; 0 fires once.
  float every = 3;

  void onUpdate() override;

 private:
  float wait_ = -1;
  bool started_ = false;
};

}  // namespace hb
