#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "weapons/SkillLifetime.h"

namespace hb {

class RigidBody;

/// One pellet of a spread: it flies straight away from the spread's centre (`parent`), takes
/// the spread's side, and bursts on its first solid touch, even its own shooter's.
class BulletSG : public Component {
  HB_COMPONENT(BulletSG)
 public:
  Ref<Object> parent;
  Ref<RigidBody> rigi;
  float force = 200;
  float timeToDestroy = 1;
  Vec2 pos;
  /// Unit vector from the spread's centre to the pellet.
  Vec2 direction;
  Ref<Object> prefab;

  void onCreate() override;
  void onUpdate() override;
  void onContactBegin(Collider& other) override;

 private:
  SkillLifetime life_;
};

}  // namespace hb
