#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hb {

class RigidBody;

/// The meteor: on creation it jumps to the sky point (0, 40) above the world origin, takes
/// the side tag of `parent` (the skill object the weapon fired) and shifts its landing point
/// `EndPoint` sideways by a random amount in [minRandomX, maxRandomX]; then each physics step
/// it is pushed toward the landing point. It passes through the sky (the arena's ceiling lies
/// below its start), explodes on the first thing it meets that is not the sky or a skill
/// object, and goes after `timeToDestoy` seconds otherwise. Both sides'
/// meteors fly on the meteor layer; the tag decides whom they hurt.
class MeteoEffect : public Component {
  HB_COMPONENT(MeteoEffect)
 public:
  Ref<Object> StartPoint;
  Ref<Object> EndPoint;
  /// Whose side tag the meteor takes.
  Ref<Object> parent;
  /// Explosion template.
  Ref<Object> prefab;
  float timeToDestoy = 0;
  float force = 0;
  Ref<RigidBody> rigi;
  /// Scratch.
  Vec2 pos;
  /// Not used.
  Vec3 test;
  float minRandomX = 0;
  float maxRandomX = 0;

  /// Where every meteor starts, whatever the firing weapon's position.
  static constexpr Vec2 kSkyPoint{0, 40};

  void onCreate() override;
  void onStart() override;
  void onPhysicsStep() override;
  void onUpdate() override;
  void onContactBegin(Collider& other) override;
};

}  // namespace hb
