#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "weapons/SkillLifetime.h"

namespace hb {

class Collider;
class Audio;

/// The scythe whirl: grows exponentially (scale x `scaleWeapon` per second) until its scale
/// reaches `scaleWant`, then whirls with a turn per frame that grows by `forceRotation`
/// degrees per second, so it spins faster and faster. Its sound plays once, 0.2 s after it
/// starts whirling. It goes after `timeLife` seconds.
class DarkinScytheEffect : public Component {
  HB_COMPONENT(DarkinScytheEffect)
 public:
  float scaleWeapon = 2;
  float scaleWant = 2;
  float forceRotation = 2;
  /// Turn per frame, degrees (accumulated).
  float AxisZ = 0;
  /// Scratch.
  Vec3 test;
  float timeLife = 1;
  /// Not used.
  Ref<Collider> mainColl;
  /// The blade: takes the effect's side tag.
  Ref<Object> weaponClone;
  Ref<Audio> audioManager;
  std::string nameSound;
  /// One-shot latch of the sound: above 0 until the whirl starts.
  float cloneTimeVirtual = 3;

  Routine playSoundLater();

  void onStart() override;
  void onUpdate() override;

 private:
  SkillLifetime lifetime_;
};

}  // namespace hb
