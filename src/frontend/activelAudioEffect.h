#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Audio;

/// Plays a sound when its object starts (an effect or panel that makes a noise once).
class activelAudioEffect : public Component {
  HB_COMPONENT(activelAudioEffect)
 public:
  Ref<Audio> audioManager;
  std::string nameAudio;

  void onStart() override;
};

}  // namespace hb
