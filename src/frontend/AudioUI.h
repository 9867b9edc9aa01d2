#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Audio;

/// Plays a sound when its button is pressed (`onClick` is bound to the button in the scene).
class AudioUI : public Component {
  HB_COMPONENT(AudioUI)
 public:
  Ref<Audio> audioManager;
  std::string nameAudio1;

  void onClick();
  void onStart() override;
};

}  // namespace hb
