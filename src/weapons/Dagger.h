#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "weapons/SkillLifetime.h"

namespace hb {

class RigidBody;

/// A thrown dagger: it flies straight while its blade (a child) turns. Brushing its own
/// thrower or the floor makes it "Untagged": it can no longer hurt anyone.
class Dagger : public Component {
  HB_COMPONENT(Dagger)
 public:
  /// Blade turn, degrees per second.
  float speed = 500;
  Ref<RigidBody> rigi;
  float force = 200;
  float timeToDestroy = 2;
  /// The turning blade.
  Ref<Object> bullet;

  void onStart() override;
  void onUpdate() override;
  void onContactBegin(Collider& other) override;
  void onTriggerBegin(Collider& other) override;

  /// The contact rule daggers and nunchaku share: the own fighter moves `self` onto its side
  /// layer and spends it, the floor hides and spends it.
  static void bladeTouch(Object& self, const Collider& other);

 private:
  SkillLifetime life_;
};

}  // namespace hb
