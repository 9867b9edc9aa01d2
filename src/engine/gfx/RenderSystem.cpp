/*
 * Draws one whole frame. Each step paints over the one before, so the order of calls is the
 * layering: clear, sorted world drawables, UI, then overlays. Without a main camera the world is
 * skipped and a default colour clears the screen, but UI and overlays still appear.
 */
#include "engine/gfx/RenderSystem.h"

#include <algorithm>

#include "engine/gfx/Camera.h"
#include "engine/gfx/Drawable.h"
#include "engine/gfx/Font.h"
#include "engine/gfx/Gui.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/SpriteLibrary.h"
#include "engine/gfx/UiRenderer.h"

namespace hb {

namespace {

class RendererGui : public Gui {
 public:
  explicit RendererGui(Renderer& r) : r_(r) {}
  Vec2 screenSize() const override { return r_.outputSize(); }
  void label(const Rect& px, const std::string& text, int fontPx, Color c, int align) override {
    int w = 0, h = 0;
    // `align` counts a 3 x 3 grid row by row: 1 is column 1, row 0 (top centre), and 4 is column
    // 1, row 1 (the middle).
    int col = align % 3, row = align / 3;
    SDL_Texture* t = r_.font().render(text, fontPx, false, 0, col, w, h);
    if (!t) return;
    float x = px.x + (col == 1 ? (px.w - w) * 0.5f : col == 2 ? px.w - w : 0);
    float y = px.y + (row == 1 ? (px.h - h) * 0.5f : row == 2 ? px.h - h : 0);
    Vec2 c4[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    r_.quad(t, c4, c);
  }
  void box(const Rect& px, Color c) override { r_.fillRect(px, c); }

 private:
  Renderer& r_;
};

}  // namespace

void RenderSystem::draw(Scene& scene) {
  Renderer& r = renderer_;
  // Must come before any drawing, since sprite look-ups go to the library set here.
  r.useSprites(scene.service<SpriteLibrary>());
  Vec2 screen = r.outputSize();
  Camera* cam = Camera::main(scene);
  r.clear(cam ? cam->backgroundColor : Color{0.12f, 0.14f, 0.18f, 1});
  if (cam) {
    if (screen.y > 0) cam->aspect = screen.x / screen.y;
    View v = cam->view(screen);
    struct Item {
      Drawable* d;
      int order;
      float z;
      size_t seq;
    };
    std::vector<Item> items;
    // Creation order breaks ties: the scene's per-type look-up keeps it.
    scene.forEachOfType<Drawable>([&](Component& c, Drawable& d) {
      // items.size() is read before the push, so it numbers the items 0, 1, 2 in visiting order.
      items.push_back({&d, d.drawOrder(), c.object().worldZ(), items.size()});
    });
    // Order outranks depth: order 0 at z 5, then order 0 at z 1, then order 1 at any z.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      if (a.order != b.order) return a.order < b.order;
      if (a.z != b.z) return a.z > b.z;  // farther first
      return a.seq < b.seq;
    });
    for (auto& it : items) it.d->draw(r, v);
  }
  UiRenderer::draw(scene, r);
  RendererGui gui(r);
  for (GuiDrawer* g : scene.findObjectsOfType<GuiDrawer>()) g->onGUI(gui);
  ++drawn_;
}

}  // namespace hb
