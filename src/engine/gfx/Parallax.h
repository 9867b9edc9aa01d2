#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Camera;

/// A background layer that moves with the camera by `factor` of its travel, after the camera
/// has moved for the frame: 0 stays put in the world, 1 stays put on the screen, between
/// reads as distance (far hills near 1, a near fence near 0).
class Parallax : public Component {
  HB_COMPONENT(Parallax)
 public:
  float factor = 0.5f;
  /// The camera followed; empty: the main camera.
  Ref<Camera> camera;

  void onStart() override;
  void onLateUpdate() override;

 private:
  Vec2 home_;
};

}  // namespace hb
