#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "weapons/SkillLifetime.h"

namespace hb {

class RigidBody;
class Pull;
class Audio;

/// The flying saw: for `timeToDestroy` seconds it flings its fighter with the fast dash
/// along a direction that changes at random every second (the first one is the saw's right
/// axis), its sound `nameSound` running from the launch until it goes.
class tobiSawEffect : public Component {
  HB_COMPONENT(tobiSawEffect)
 public:
  /// Not used.
  float force = 0;
  float timeToDestroy = 5;
  float timeToChange = 1;
  /// Not used.
  Ref<RigidBody> rigi;
  Ref<Pull> pull;
  /// Not used.
  Ref<Object> prefab;
  /// Drag direction.
  Vec2 test;
  /// Not used.
  float timeToRotation = 0;
  Ref<Audio> audioManager;
  std::string nameSound;

  void onStart() override;
  void onUpdate() override;

 private:
  SkillLifetime lifetime_;
};

}  // namespace hb
