#pragma once
#include "engine/core/Component.h"

namespace hb {

class Camera;

/// The follow camera: while its object is active it glides the camera toward `follow` (plus
/// `offset`) with `damping` seconds of lag, and adds the shake of the CameraNoise on the same
/// object. Switching the rig's object off leaves the camera where it is.
class CameraRig : public Component {
  HB_COMPONENT(CameraRig)
 public:
  Ref<Object> follow;
  /// The camera moved; empty: the main camera.
  Ref<Camera> camera;
  /// World units added to the followed point.
  Vec2 offset;
  /// Seconds to close most of the gap; 0 snaps.
  float damping = 0.3f;
  /// Orthographic size to set on the camera; 0 leaves it.
  float orthographicSize = 0;

  void Follow(Object* target) { follow = target; }
  void onEnable() override { settled_ = false; }
  void onLateUpdate() override;
  /// Where the rig holds the camera before the shake.
  Vec2 basePosition() const { return base_; }

 private:
  Vec2 base_;
  bool settled_ = false;
};

}  // namespace hb
