#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class RigidBody;
class BoxCollider;
class CircleCollider;
class SpriteRenderer;
class Audio;

/// A thrown grenade: harmless in flight ("Untagged", flight box), it thrusts forward with a
/// fading push, stops thrusting on its first hit and, when its fuse runs out, bursts: the
/// side tag comes back, the blast circle replaces the box and hurts the other side for
/// `timeToDestroyAffterBoom` seconds.
class GrenadeEffect : public Component {
  HB_COMPONENT(GrenadeEffect)
 public:
  Ref<RigidBody> rigi;
  /// Explosion template; without one the grenade never bursts.
  Ref<Object> prefab;
  /// The side tag it was launched with, kept while it flies untagged.
  std::string nameTag;
  Ref<BoxCollider> box1;
  Ref<CircleCollider> box2;
  /// Thrust; falls by 1 per second.
  float force = 0;
  float timeToDestroyAffterBoom = 0.5f;
  /// Fuse, seconds.
  float timeToBoom = 2;
  Ref<SpriteRenderer> sprite;
  Ref<Audio> audioManager;
  /// Played when it bursts.
  std::string nameSource;

  void onStart() override;
  void onUpdate() override;
  void onContactBegin(Collider& other) override;
  void explode();
  Routine waitDestroy();
};

}  // namespace hb
