#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace hb {

/// One named entry of the audio manager's list.
struct Sound {
  HB_TYPE(Sound)
 public:
  /// The name callers address the sound by.
  std::string name;
  float volume = 0.7f;
  float pitch = 1;
  /// Width of the random volume and pitch variation, as a fraction.
  float randomVolum = 0.1f;
  float randomPitch = 0.1f;
  bool loop = false;
};

/// The one audio manager: plays and stops sounds by name.
///
/// Not here yet: the players behind the entries, which come with the engine's audio; until
/// then a call finds its entry and nothing is heard.
class Audio : public Component {
  HB_COMPONENT(Audio)
 public:
  /// The manager registered first; empties when it is destroyed.
  static inline Ref<Audio> instance;
  std::vector<Sound> sounds;

  /// Plays the first entry named `_name`; nothing if none.
  virtual void PlaySound(std::string _name);
  /// Stops the first entry named `_name`; nothing if none.
  virtual void StopSound(std::string _name);

  void onCreate() override;

 protected:
  Sound* find(const std::string& name);
};

}  // namespace hb
