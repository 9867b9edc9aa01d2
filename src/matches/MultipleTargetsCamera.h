#pragma once
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "fighters/CameraFraming.h"

namespace hb {

class Camera;
class CameraBounds;

/// Frames the fighters: glides its own object to the centre of the targets' bounding box and
/// zooms the camera out as they spread apart. The follow-camera rig follows this object, so the
/// view lands on the fight. Fighters add themselves when they start and leave when they die.
/// One per game scene: a second one destroys its own object.
///
/// In an arena with CameraBounds the framing also keeps every fighter (with `margin` around
/// its position) and the ground in the view, zooming out at once when they would leave it but
/// never past the arena's size, and holds the view inside the arena: the glide and the zoom
/// above only choose among the views that do so.
class MultipleTargetsCamera : public Component, public CameraFraming {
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
  /// Room kept around each fighter's position inside the view, world units: to the sides,
  /// below (its feet) and above (its head and weapon).
  float marginSide = 1.6f;
  float marginBelow = 0.7f;
  float marginAbove = 2.6f;
  /// Seconds a fighter that joins a fight already framed takes to come into the framing: the
  /// view eases out to it instead of jumping (the first fighter is framed at once).
  float easeIn = 0.5f;

  /// Frames `t` too (once, however often it is added).
  void AddTarget(Object* t) override;
  void RemoveTarget(Object* t) override;

  void Move();
  void Zoom();
  Vec3 GetCenterPoint() const;
  float GetGreatestDistance() const;
  Bounds EncapsulateTargets() const;
  /// Moves the glide and the zoom of this frame as little as needed to keep the fighters and
  /// the ground in the view and the view inside `bounds`.
  void KeepInBounds(const CameraBounds& bounds);
  /// Whether the framing holds `t` in the view already (it has eased in, or never had to).
  bool Settled(const Object* t) const;

  void onCreate() override;
  void onLateUpdate() override;

 private:
  struct Arrival {
    Ref<Object> target;
    float age = 0;
  };
  /// The targets still easing in.
  std::vector<Arrival> arrivals_;
  static inline Ref<MultipleTargetsCamera> instance_;
};

}  // namespace hb
