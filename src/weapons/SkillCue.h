#pragma once
#include <string>

#include "engine/core/Component.h"

namespace hb {

/// What a skill or its explosion sounds and feels like when it appears: a sound from the
/// audio manager and, for the heavy ones, a shake of the battle camera.
class SkillCue : public Component {
  HB_COMPONENT(SkillCue)
 public:
  /// Played once when the object goes live; empty for silence.
  std::string sound;
  /// Shakes the camera (through the scene's camera shake controller, if it has one).
  bool shake = false;

  void onStart() override;
};

}  // namespace hb
