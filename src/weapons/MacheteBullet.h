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

/// The machete dash: a blade that flies out and drags its fighter after it. Flags pick the
/// style: `checkForward` keeps pulling the fighter along the launch direction, `checkMulti`
/// sends the blade back and forth every `timeToChange` seconds (kicking the fighter up on the
/// way back, forward on the way out), `checkRotat` sweeps the fighter round a loop.
///
/// Sweep of `checkRotat`, by seconds since launch:
///   < 0.2 or > 1.4: up   [0.2, 0.4]: up-right   (0.4, 0.6]: right   (0.6, 0.8]: down-right
///   (0.8, 1.0]: down     (1.0, 1.2]: up-left    (1.2, 1.4]: left
///
/// A single-flight machete explodes and goes on its first hit that is not friendly; a
/// back-and-forth one never does. Either lives `timeToDestroy` seconds.
class MacheteBullet : public Component {
  HB_COMPONENT(MacheteBullet)
 public:
  float force = 0;
  float timeToDestroy = 5;
  bool checkMulti = false;
  bool checkForward = false;
  bool checkRotat = false;
  float timeToChange = 0.75f;
  Ref<RigidBody> rigi;
  Ref<Pull> pull;
  /// Explosion template.
  Ref<Object> prefab;
  /// Flight direction (reversed by checkMulti).
  Vec3 test;
  /// Launch direction.
  Vec3 test1;
  /// Sweep direction of checkRotat.
  Vec2 test3;
  float timeToRotation = 0;
  Ref<Audio> audioManager;
  /// Not used.
  std::string nameSound;
  /// Not used.
  float cloneTimeVirtual = 3;

  /// The sweep direction `t` seconds after launch.
  static Vec2 sweepDirection(float t);

  void onStart() override;
  void onUpdate() override;
  void onContactBegin(Collider& other) override;

 private:
  SkillLifetime lifetime_;
};

}  // namespace hb
