#pragma once
#include "engine/core/Component.h"

namespace hb {

/// Turns its object at a steady rate: the spinning blade or boomerang drawn on a skill whose
/// own axes must not turn.
class SkillSpin : public Component {
  HB_COMPONENT(SkillSpin)
 public:
  /// Degrees per second, clockwise on screen.
  float speed = 720;

  void onUpdate() override;
};

}  // namespace hb
