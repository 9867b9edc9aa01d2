#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/CameraNoise.h"
#include "engine/gfx/CameraRig.h"
#include "engine/gfx/Font.h"
#include "engine/gfx/Gui.h"
#include "engine/gfx/LineRenderer.h"
#include "engine/gfx/ParticleEffect.h"
#include "engine/gfx/PngFile.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/SpriteLibrary.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/temp_dir.h"

using namespace hb;

namespace {

struct Pixels {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  uint32_t at(int x, int y) const {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
    return (p[0] << 16) | (p[1] << 8) | p[2];
  }
  int r(int x, int y) const { return rgba[(static_cast<size_t>(y) * w + x) * 4]; }
  int g(int x, int y) const { return rgba[(static_cast<size_t>(y) * w + x) * 4 + 1]; }
  int b(int x, int y) const { return rgba[(static_cast<size_t>(y) * w + x) * 4 + 2]; }
};

class Label : public Component, public GuiDrawer {
  HB_COMPONENT(Label)
 public:
  void onGUI(Gui& g) override {
    Vec2 s = g.screenSize();
    g.box({0, 0, s.x, s.y / 10}, {0, 0, 1, 1});
  }
};
HB_REGISTER(Label)
void Label::describe(Describe<Label>&) {}

}  // namespace

TEST(SpriteLibrary, RasterisesShapesWithOutlinesAndGradients) {
  SpriteLibrary lib;
  std::string err;
  ASSERT_TRUE(lib.loadJson(R"({"sprites": [
    {"name": "t_box", "size": [1, 0.5], "pixelsPerUnit": 64, "shape": "box", "color": "#ff0000",
     "outline": 0.1, "outlineColor": "#000000"},
    {"name": "t_grad", "size": [1, 1], "pixelsPerUnit": 32, "shape": "circle", "color": "#0000ff",
     "gradient": {"to": "#00ff00", "direction": "vertical"}},
    {"name": "t_tri", "size": [1, 1], "pixelsPerUnit": 32,
     "layers": [{"shape": "polygon", "points": [[-0.5, -0.5], [0.5, -0.5], [0, 0.5]]}]}
  ]})",
                           &err))
      << err;
  const SpriteImage* box = lib.image("t_box");
  ASSERT_TRUE(box);
  EXPECT_EQ(box->width, 64);
  EXPECT_EQ(box->height, 32);
  auto px = [](const SpriteImage* i, int x, int y) { return &i->rgba[(y * i->width + x) * 4]; };
  EXPECT_EQ(px(box, 32, 16)[0], 255);  // red inside
  EXPECT_EQ(px(box, 32, 16)[3], 255);
  EXPECT_LT(px(box, 32, 1)[0], 40);  // dark outline at the edge
  EXPECT_GT(px(box, 32, 1)[3], 200);
  const SpriteImage* grad = lib.image("t_grad");
  EXPECT_GT(px(grad, 16, 29)[2], px(grad, 16, 2)[2]);  // blue at the bottom, green at the top
  EXPECT_GT(px(grad, 16, 2)[1], px(grad, 16, 29)[1]);
  EXPECT_EQ(px(grad, 0, 0)[3], 0);  // outside the circle
  const SpriteImage* tri = lib.image("t_tri");
  EXPECT_EQ(px(tri, 16, 28)[3], 255);
  EXPECT_EQ(px(tri, 2, 2)[3], 0);
  // Bad data says what is wrong and adds nothing.
  EXPECT_FALSE(lib.loadJson(R"({"sprites": [{"name": "t_bad", "shape": "blob"}]})", &err));
  EXPECT_NE(err.find("shape"), std::string::npos);
  EXPECT_FALSE(
      lib.loadJson(R"({"sprites": [{"name": "t_bad", "shape": "box", "colour": "#fff"}]})", &err));
  EXPECT_NE(err.find("colour"), std::string::npos);
  EXPECT_FALSE(lib.has("t_bad"));
}

// Images made by background threads or read back from the cache folder are the ones the
// rasteriser makes; a damaged cache file or a changed definition is made again.
TEST(SpriteLibrary, BackgroundAndCachedImagesAreTheRasterisersOwn) {
  SpriteLibrary lib;
  std::string err;
  ASSERT_TRUE(lib.loadJson(R"({"sprites": [
    {"name": "c_a", "size": [1, 0.5], "pixelsPerUnit": 40, "shape": "box", "color": "#ff8000",
     "outline": 0.1},
    {"name": "c_b", "size": [1, 1], "pixelsPerUnit": 30, "shape": "circle",
     "gradient": {"to": "#00ff00", "direction": "radial"}},
    {"name": "c_c", "size": [2, 1], "pixelsPerUnit": 20, "shape": "capsule"}
  ]})",
                           &err))
      << err;
  auto expected = [&](const std::string& name) {
    return SpriteLibrary::rasterise(*lib.find(name), lib.defaultPixelsPerUnit, lib.maxTextureSide)
        .rgba;
  };
  auto same = [&](const std::string& name, const char* when) {
    const SpriteImage* img = lib.image(name);
    ASSERT_TRUE(img) << name << " " << when;
    EXPECT_EQ(img->rgba, expected(name)) << name << " " << when;
    EXPECT_EQ(img->rgba.size(), static_cast<size_t>(img->width) * img->height * 4);
  };

  // A folder that is not there yet: the cache makes it.
  hb::support::TempDir cache("hb-sprite-cache");
  std::string dir = cache / "sprites";
  lib.setCacheFolder(dir);
  lib.rasteriseInBackground(2);
  for (const char* n : {"c_b", "c_a", "c_c"}) same(n, "made in the background");
  lib.finishBackground();
  std::string fileA = lib.cacheFile(*lib.find("c_a"));
  ASSERT_TRUE(std::filesystem::exists(fileA));

  // A fresh definition of the same sprites: read back from the folder.
  auto reload = [&] {
    ASSERT_TRUE(lib.loadJson(R"({"sprites": [
      {"name": "c_a", "size": [1, 0.5], "pixelsPerUnit": 40, "shape": "box", "color": "#ff8000",
       "outline": 0.1}]})",
                             &err));
  };
  reload();
  same("c_a", "read back");
  // Cut short: made again, and the file is whole again afterwards.
  std::filesystem::resize_file(fileA, 100);
  reload();
  same("c_a", "after a damaged file");
  EXPECT_EQ(std::filesystem::file_size(fileA), 8 + expected("c_a").size());
  // Another colour is another file.
  ASSERT_TRUE(lib.loadJson(R"({"sprites": [
    {"name": "c_a", "size": [1, 0.5], "pixelsPerUnit": 40, "shape": "box", "color": "#0080ff"}]})",
                           &err));
  EXPECT_NE(lib.cacheFile(*lib.find("c_a")), fileA);
  same("c_a", "after a change");
  lib.setCacheFolder("");
}

// A window's start: what no cache holds is made in the background at once, cached images wait
// to be asked for (or for the first frame to be on screen), and nothing hangs or is lost when
// the library goes first.
TEST(SpriteLibrary, CachedImagesWaitUntilAskedOrReleased) {
  const char* defs = R"({"sprites": [
    {"name": "w_a", "size": [1, 0.5], "pixelsPerUnit": 40, "shape": "box", "color": "#ff8000"},
    {"name": "w_b", "size": [1, 1], "pixelsPerUnit": 30, "shape": "circle"},
    {"name": "w_c", "size": [2, 1], "pixelsPerUnit": 20, "shape": "capsule"}]})";
  hb::support::TempDir cache("hb-sprite-later");
  std::string dir = cache / "sprites", err;
  auto library = [&] {
    auto lib = std::make_unique<SpriteLibrary>();
    EXPECT_TRUE(lib->loadJson(defs, &err)) << err;
    lib->setCacheFolder(dir);
    return lib;
  };
  {
    auto first = library();
    first->rasteriseInBackground(2);
    first->finishBackground();
  }
  auto lib = library();
  std::string fileB = lib->cacheFile(*lib->find("w_b"));
  ASSERT_TRUE(std::filesystem::remove(fileB));
  lib->rasteriseInBackground(2, true);
  auto same = [&](const char* name) {
    const SpriteImage* img = lib->image(name);
    ASSERT_TRUE(img) << name;
    EXPECT_EQ(img->rgba, SpriteLibrary::rasterise(*lib->find(name), lib->defaultPixelsPerUnit,
                                                  lib->maxTextureSide)
                             .rgba)
        << name;
  };
  same("w_c");
  lib->readCachedInBackground();
  lib->finishBackground();
  for (const char* n : {"w_a", "w_b", "w_c"}) same(n);
  EXPECT_TRUE(std::filesystem::exists(fileB)) << "the uncached one was made and kept";

  // Dropped while its threads wait for the cached round: they are let go.
  auto dropped = library();
  dropped->rasteriseInBackground(3, true);
  dropped.reset();
}

// Screenshots are written by the game's own PNG writer: what a PNG reader gets back is the
// image, pixel for pixel, at odd sizes too; a file that cannot be made says why.
TEST(PngFile, ReadsBackAsWritten) {
  hb::support::TempDir dir("hb-png");
  for (auto [w, h] : {std::pair{1, 1}, {3, 2}, {17, 5}}) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 37 + i / 4);
    std::string path = dir / ("p" + std::to_string(w) + ".png"), why;
    ASSERT_TRUE(writePng(path, px, w, h, &why)) << why;
    SDL_Surface* raw = IMG_Load(path.c_str());
    ASSERT_TRUE(raw) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->w, w);
    ASSERT_EQ(s->h, h);
    for (int y = 0; y < h; ++y)
      EXPECT_EQ(std::memcmp(static_cast<uint8_t*>(s->pixels) + y * s->pitch, px.data() + y * w * 4,
                            static_cast<size_t>(w) * 4),
                0)
          << w << "x" << h << " row " << y;
    SDL_FreeSurface(s);
  }
  std::string why;
  EXPECT_FALSE(writePng(dir / "no/such/folder/p.png", std::vector<uint8_t>(4), 1, 1, &why));
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(writePng(dir / "q.png", std::vector<uint8_t>(3), 1, 1, &why)) << "too few bytes";
}

TEST(RenderSystem, DrawsTheWorldThroughTheCameraThenUiThenOverlays) {
  Log::setEcho(false);
  auto r = Renderer::createOffscreen(400, 200);
  ASSERT_TRUE(r);
  Scene s;
  s.addSystem(std::make_unique<RenderSystem>(*r));
  Object* camo = s.create("Camera");
  auto* cam = camo->addComponent<Camera>();
  cam->orthographicSize = 5;  // 200 px high: 20 px per unit
  cam->backgroundColor = {0, 0, 0, 1};
  // A red box 2 x 2 units at (-5, 0): pixels 80..120 across, 80..120 down.
  Object* a = s.create("A");
  a->setPosition({-5, 0});
  auto* sr = a->addComponent<SpriteRenderer>();
  sr->sprite = "white";
  sr->size = {2, 2};
  sr->color = {1, 0, 0, 1};
  // A green one over it, sorted on top although created first... no: created later, lower order.
  Object* b = s.create("B");
  b->setPosition({-5, 0});
  auto* sb = b->addComponent<SpriteRenderer>();
  sb->sprite = "white";
  sb->size = {1, 1};
  sb->color = {0, 1, 0, 1};
  sb->sortingOrder = -1;  // behind the red one: hidden
  // A yellow line across the right half.
  Object* l = s.create("Line");
  auto* line = l->addComponent<LineRenderer>();
  line->positions = {{2, -2}, {8, -2}};
  line->startWidth = line->endWidth = 0.5f;
  line->startColor = line->endColor = {1, 1, 0, 1};
  // A UI panel in the top-right corner, and an overlay bar along the top.
  Object* canvas = s.create("Canvas");
  canvas->addComponent<Canvas>();
  Object* panel = s.create("Panel", canvas);
  auto* rt = panel->addComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
  rt->sizeDelta = {540, 540};  // 100 px at 200 px high
  panel->addComponent<Image>()->color = {1, 1, 1, 1};
  s.create("Overlay")->addComponent<Label>();
  s.frame(1 / 60.f);

  Pixels p;
  ASSERT_TRUE(r->readPixels(p.rgba, p.w, p.h));
  EXPECT_EQ(p.at(100, 100), 0xff0000u);  // red in front of green
  EXPECT_EQ(p.at(100, 150), 0x000000u);  // background
  EXPECT_EQ(p.at(300, 140), 0xffff00u);  // the line at y = -2
  EXPECT_EQ(p.at(350, 60), 0xffffffu);   // the panel
  EXPECT_EQ(p.at(10, 5), 0x0000ffu);     // the overlay over everything
  // Moving the camera moves the world, not the UI.
  camo->setPosition({-5, 0});
  s.frame(1 / 60.f);
  ASSERT_TRUE(r->readPixels(p.rgba, p.w, p.h));
  EXPECT_EQ(p.at(200, 100), 0xff0000u);
  EXPECT_EQ(p.at(100, 100), 0x000000u);
  EXPECT_EQ(p.at(350, 60), 0xffffffu);
  // Mirroring an object mirrors its sprite (an off-centre pivot shows it).
  s.service<SpriteLibrary>().add({"t_half", {2, 2}, {0, 0.5f}, 8, {SpriteLayer{}}});
  sr->sprite = "t_half";
  a->setLocalEuler({0, 180, 0});
  s.frame(1 / 60.f);
  ASSERT_TRUE(r->readPixels(p.rgba, p.w, p.h));
  EXPECT_EQ(p.at(180, 100), 0xff0000u);  // drawn to the left of the object now
  EXPECT_EQ(p.at(220, 100), 0x000000u);
}

TEST(RenderSystem, TextIsDrawnWithTheUiFont) {
  auto r = Renderer::createOffscreen(400, 200);
  ASSERT_TRUE(r->font().available()) << "DejaVu Sans is missing (fonts-dejavu-core)";
  Scene s;
  s.addSystem(std::make_unique<RenderSystem>(*r));
  Object* canvas = s.create("Canvas");
  canvas->addComponent<Canvas>();
  Object* t = s.create("T", canvas);
  auto* rt = t->addComponent<RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  auto* text = t->addComponent<Text>();
  text->text = "HINGE";
  text->fontSize = 300;
  text->color = {1, 1, 1, 1};
  s.frame(1 / 60.f);
  Pixels p;
  ASSERT_TRUE(r->readPixels(p.rgba, p.w, p.h));
  int lit = 0, minX = 400, maxX = 0;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x)
      if (p.r(x, y) > 128) {
        ++lit;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
      }
  EXPECT_GT(lit, 500);
  // Centred: about as much margin on either side.
  EXPECT_NEAR(minX, 400 - 1 - maxX, 6);
}

TEST(ParticleEffect, BurstsFadeAndEndWithoutTouchingTheGameRandom) {
  Scene s;
  Object* o = s.create("Fx");
  auto* fx = o->addComponent<ParticleEffect>();
  fx->burstCount = 30;
  fx->lifetime = 0.5f;
  fx->duration = 0.2f;
  s.random().seed(5);
  float expected = s.random().value();
  s.random().seed(5);
  fx->Reset();
  s.frame(1 / 60.f);
  EXPECT_EQ(fx->particleCount(), 30u);
  EXPECT_EQ(s.random().value(), expected);
  for (int i = 0; i < 60; ++i) s.frame(1 / 60.f);
  EXPECT_EQ(fx->particleCount(), 0u);
  EXPECT_FALSE(fx->isPlaying());
  fx->emissionRate = 100;
  fx->looping = true;
  fx->Reset();
  for (int i = 0; i < 30; ++i) s.frame(1 / 60.f);
  EXPECT_GT(fx->particleCount(), 30u);  // the stream keeps adding
  fx->Clear();
  fx->Stop();
  s.frame(1 / 60.f);
  EXPECT_EQ(fx->particleCount(), 0u);
}

TEST(CameraRig, FollowsItsTargetAndShakesWithTheNoiseGains) {
  Scene s;
  Object* camo = s.create("Camera");
  camo->addComponent<Camera>();
  Object* target = s.create("Target");
  target->setPosition({10, 4});
  Object* rigo = s.create("Rig");
  auto* rig = rigo->addComponent<CameraRig>();
  rig->follow = target;
  rig->damping = 0.2f;
  auto* noise = rigo->addComponent<CameraNoise>();
  for (int i = 0; i < 120; ++i) s.frame(1 / 60.f);
  EXPECT_NEAR(camo->position().x, 10, 0.01f);
  EXPECT_NEAR(camo->position().y, 4, 0.01f);
  // Gain 0: still. Gain 1: the camera wanders around the followed point, within the amplitude.
  noise->amplitudeGain = 1;
  noise->frequencyGain = 2;
  float maxOff = 0;
  for (int i = 0; i < 120; ++i) {
    s.frame(1 / 60.f);
    maxOff = std::max(maxOff, Vec2::distance(camo->position(), rig->basePosition()));
  }
  EXPECT_GT(maxOff, 0.05f);
  EXPECT_LE(maxOff, noise->amplitude * 1.5f);
  noise->amplitudeGain = 0;
  s.frame(1 / 60.f);
  EXPECT_NEAR(Vec2::distance(camo->position(), rig->basePosition()), 0, 1e-5f);
  // Switched off, the rig leaves the camera alone.
  rigo->setActive(false);
  target->setPosition({-20, 0});
  for (int i = 0; i < 30; ++i) s.frame(1 / 60.f);
  EXPECT_NEAR(camo->position().x, 10, 0.01f);
}
