#pragma once
#include "engine/core/Scene.h"

namespace hb {

class Renderer;

/// Frame step 7: the world through the main camera, then the UI, then overlays (GuiDrawer).
class RenderSystem : public SceneSystem {
 public:
  explicit RenderSystem(Renderer& r) : renderer_(r) {}
  static RenderSystem* of(const Scene& s) { return s.system<RenderSystem>(); }

  /// When false the frame is not drawn (headless runs draw only the frame they save).
  bool drawEveryFrame = true;
  void render(Scene& scene) override {
    if (drawEveryFrame) draw(scene);
  }
  /// Draws the scene now into the renderer's image.
  void draw(Scene& scene);
  Renderer& renderer() { return renderer_; }
  int framesDrawn() const { return drawn_; }

 private:
  Renderer& renderer_;
  int drawn_ = 0;
};

}  // namespace hb
