#pragma once

namespace hb {

class Scene;
class Renderer;

/// Draws every canvas of a scene over the world, lowest sorting order first, each element
/// after its parent (so children are on top), clipped by scroll views and faded by canvas
/// groups. Widgets without pictures of their own (a slider with no fill element, a toggle with
/// no check mark, a joystick with no images) get a plain look.
class UiRenderer {
 public:
  static void draw(Scene& scene, Renderer& r);
};

}  // namespace hb
