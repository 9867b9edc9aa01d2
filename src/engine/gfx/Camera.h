#pragma once
#include "engine/core/Component.h"
#include "engine/gfx/View.h"

namespace hb {

/// An orthographic camera looking at the world from its object's position (and roll).
class Camera : public Component {
  HB_COMPONENT(Camera)
 public:
  /// Half the visible height, world units.
  float orthographicSize = 5;
  Color backgroundColor{0.12f, 0.14f, 0.18f, 1};
  /// Width over height of the picture it was last drawn into (a landscape phone's until the
  /// first frame is drawn).
  float aspect = 16.0f / 9.0f;
  /// When set, the follow rig keeps the whole view inside limitMin..limitMax (world units).
  bool limited = false;
  Vec2 limitMin, limitMax;

  /// Half the visible width and height, world units.
  Vec2 halfExtents() const { return {orthographicSize * aspect, orthographicSize}; }
  /// `center` moved as little as needed for the view around it to stay inside the limits (on
  /// an axis where the view is larger than the limits, the limits' middle).
  Vec2 clampToLimits(Vec2 center) const;

  /// The camera the world is drawn through: the first active one tagged "MainCamera", else the
  /// first active camera; nullptr when there is none.
  static Camera* main(const Scene& s);
  /// For sliders and bindings: the zoom, clamped to at least 0.5.
  void SetOrthographicSize(float s) { orthographicSize = std::max(0.5f, s); }
  /// The mapping for a window of `screen` pixels.
  View view(Vec2 screen) const;
  Vec2 worldToScreen(Vec2 world, Vec2 screen) const { return view(screen).toScreen(world); }
  Vec2 screenToWorld(Vec2 px, Vec2 screen) const { return view(screen).toWorld(px); }
};

}  // namespace hb
