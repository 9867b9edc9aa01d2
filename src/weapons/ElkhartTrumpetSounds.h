#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "weapons/SkillLifetime.h"

namespace hb {

class RigidBody;
class SpriteRenderer;

/// The trumpet blast: flies along its right axis and swells by 2 units of scale per second;
/// at two thirds of its life its three sprites fade from white to clear over `duration`
/// seconds, and it goes after `timeToDestroy`. Each trigger contact uses up one frame of a
/// 0.2 s budget, after which its collider is off and it touches nothing more. Meeting its
/// own side's fighter or weapon moves it onto its side's layer.
class ElkhartTrumpetSounds : public Component {
  HB_COMPONENT(ElkhartTrumpetSounds)
 public:
  /// The growing scale.
  float x = 0, y = 0, z = 0;
  Ref<RigidBody> rigi;
  float force = 200;
  float timeToDestroy = 3.5f;
  /// Seconds left before the fade (two thirds of timeToDestroy, set before the first frame).
  float timeToHide = 0;
  float duration = 0.5f;
  /// Trigger-contact budget, seconds (not set by templates).
  float timeToattack = 0.2f;
  /// The own sprite (found before the first frame) and two more that fade with it.
  Ref<SpriteRenderer> clone;
  Ref<SpriteRenderer> clone1;
  Ref<SpriteRenderer> clone2;

  void onStart() override;
  void onUpdate() override;
  void onContactBegin(Collider& other) override;
  void onTriggerBegin(Collider& other) override;

 private:
  SkillLifetime lifetime_;
  /// Seconds since the fade began; below 0 before it.
  float fadeElapsed_ = -1;
};

}  // namespace hb
