#pragma once
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"

namespace hb {

class Camera;

/// Frames the fighters: glides its own object to the centre of the targets' bounding box and
/// zooms the camera out as they spread apart. The follow-camera rig follows this object, so the
/// view lands on the fight. Fighters add themselves when they start and leave when they die.
/// One per game scene: a second one destroys its own object.
class MultipleTargetsCamera : public Component {
  HB_COMPONENT(MultipleTargetsCamera)
 public:
  /// The first framer created; empty once it is destroyed.
  static MultipleTargetsCamera* Instance() { return instance_.get(); }

  /// The camera whose orthographic size is zoomed.
  Ref<Camera> camera;
  /// Below this spread (units) the view stays at minSize.
  float minDistanceForZoom = 10;
  /// The spread (units) at which the view reaches maxSize.
  float maxPossibleDistance = 20;
  /// Smooth time of the glide, seconds.
  float smoothing = 0.5f;
  float minSize = 7;
  float maxSize = 15;
  std::vector<Ref<Object>> targets;
  /// Glide velocity, kept between frames.
  Vec3 velocity;

  /// Frames `t` too (once, however often it is added).
  void AddTarget(Object* t);
  void RemoveTarget(Object* t);

  void Move();
  void Zoom();
  Vec3 GetCenterPoint() const;
  float GetGreatestDistance() const;
  Bounds EncapsulateTargets() const;

  void onCreate() override;
  void onLateUpdate() override;

 private:
  static inline Ref<MultipleTargetsCamera> instance_;
};

}  // namespace hb
