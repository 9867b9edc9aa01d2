#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Audio;

/// A sound that lasts as long as its object is shown: played when the object starts, stopped
/// when the component is disabled.
class ActivelAudioEffect2 : public Component {
  HB_COMPONENT(ActivelAudioEffect2)
 public:
  Ref<Audio> audioManager;
  std::string nameAudio;

  void onStart() override;
  void onDisable() override;
};

}  // namespace hb
