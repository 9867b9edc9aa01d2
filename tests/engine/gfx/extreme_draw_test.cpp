#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/LineRenderer.h"
#include "engine/gfx/ParticleEffect.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/SpriteLibrary.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace hb;

namespace {

// The colour at a pixel, the middle of the image by default.
uint32_t pixel(Renderer& r, Vec2 at = {-1, -1}) {
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  EXPECT_TRUE(r.readPixels(px, w, h));
  int x = at.x < 0 ? w / 2 : static_cast<int>(at.x), y = at.y < 0 ? h / 2 : static_cast<int>(at.y);
  const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
  return (p[0] << 16) | (p[1] << 8) | p[2];
}

}  // namespace

// SDL's software renderer (the dummy video driver's) is the one that crashed on huge rotated
// sprites: every sprite of the game goes through it under random cameras, from a thousand
// sprites across the view to a ten-thousandth of one, turned any way, mirrored or not.
TEST(RenderSystem, EverySpriteDrawsUnderAnyCameraZoomAndRoll) {
  Log::setEcho(false);
  const std::string path = std::string(HB_SOURCE_DIR) + "/data/sprites.json";
  std::string err;
  Scene s;
  ASSERT_TRUE(s.service<SpriteLibrary>().loadFile(path, &err)) << err;
  std::ifstream f(path);
  std::vector<std::string> names;
  const nlohmann::json sprites = nlohmann::json::parse(f);
  for (const auto& s : sprites["sprites"]) names.push_back(s["name"]);
  ASSERT_GT(names.size(), 10u);

  auto r = Renderer::createOffscreen(320, 180);
  ASSERT_TRUE(r);
  s.addSystem(std::make_unique<RenderSystem>(*r));
  Object* camo = s.create("Camera");
  auto* cam = camo->addComponent<Camera>();
  Object* o = s.create("Sprite");
  o->setPosition({3, -2});
  auto* sr = o->addComponent<SpriteRenderer>();
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> unit(0, 1);
  Log::Capture log;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const SpriteImage* img = s.service<SpriteLibrary>().image(name);
    ASSERT_TRUE(img);
    float extent = std::max(img->size.x, img->size.y);
    sr->sprite = name;
    for (int k = 0; k < 12; ++k) {
      // Level rolls (0, 90) take SDL's scaled-copy path, the rest its triangle path.
      float rolls[3] = {0, 90, (unit(rng) - 0.5f) * 360};
      camo->setRotation(rolls[k % 3]);
      cam->orthographicSize = extent * std::pow(10.0f, unit(rng) * 7 - 4);
      camo->setPosition(o->position() + Vec2{unit(rng) - 0.5f, unit(rng) - 0.5f} * extent);
      o->setLocalEuler({0, k % 4 == 1 ? 180.f : 0.f, k % 2 ? (unit(rng) - 0.5f) * 360 : 0.f});
      sr->flipY = k % 5 == 2;
      s.frame(1 / 60.f);
    }
  }
  EXPECT_EQ(log.errors(), 0);  // among them SDL refusing a call

  // Zoomed in ten thousand times and turned, a solid sprite still fills the view: nothing
  // visible was culled on the way.
  sr->sprite = "white";
  sr->size = {4, 4};
  sr->color = {1, 0, 0, 1};
  o->setLocalEuler({0, 0, 33});
  camo->setPosition(o->position());
  camo->setRotation(-71);
  cam->orthographicSize = 4e-4f;
  s.frame(1 / 60.f);
  EXPECT_EQ(pixel(*r), 0xff0000u);
}

// A body flung to infinity, a beam to a point 1e30 away, a huge particle, a runaway UI layout:
// each draws what is visible of it, or nothing, and never reaches SDL as absurd numbers.
TEST(RenderSystem, FarHugeAndNonFiniteGeometryDrawsWhatIsVisible) {
  Log::setEcho(false);
  auto r = Renderer::createOffscreen(320, 180);
  ASSERT_TRUE(r);
  Scene s;
  s.addSystem(std::make_unique<RenderSystem>(*r));
  Object* camo = s.create("Camera");
  auto* cam = camo->addComponent<Camera>();
  cam->backgroundColor = {0, 0, 0, 1};
  camo->setRotation(30);
  // A beam from the middle of the view to a point 1e30 away, and a line to nowhere.
  auto* beam = s.create("Beam")->addComponent<LineRenderer>();
  beam->positions = {{0, 0}, {1e30f, 0}};
  beam->startWidth = beam->endWidth = 0.5f;
  beam->startColor = beam->endColor = {1, 1, 0, 1};
  beam->sortingOrder = 5;
  auto* lost = s.create("Lost")->addComponent<LineRenderer>();
  lost->positions = {{0, 0}, {NAN, 2}, {INFINITY, -INFINITY}};
  lost->startWidth = 1e9f;
  // A sprite on a body gone to NaN, and one of absurd size.
  Object* gone = s.create("Gone");
  gone->setPosition({NAN, 1});
  gone->addComponent<SpriteRenderer>()->sprite = "circle";
  Object* huge = s.create("Huge");
  huge->setLocalScale({1e12f, 3e11f, 1});
  huge->setLocalEuler({0, 0, 12});
  auto* hs = huge->addComponent<SpriteRenderer>();
  hs->sprite = "circle";
  hs->color = {0, 0, 1, 1};
  // Particles the size of a continent, and sparks at 1e30.
  Object* fxo = s.create("Fx");
  auto* fx = fxo->addComponent<ParticleEffect>();
  fx->startSize = fx->endSize = 1e7f;
  fx->burstCount = 5;
  fx->Reset();
  Object* far = s.create("Far");
  far->setPosition({1e30f, -1e30f});
  far->addComponent<ParticleEffect>()->Reset();
  // A UI panel a billion units wide with its text, and one placed at NaN.
  Object* canvas = s.create("Canvas");
  canvas->addComponent<Canvas>();
  Object* panel = s.create("Panel", canvas);
  panel->addComponent<RectTransform>()->sizeDelta = {1e9f, 1e9f};
  panel->addComponent<Image>()->cornerRadius = 1e8f;
  auto* text = panel->addComponent<Text>();
  text->text = "FAR";
  text->fontSize = 1e9f;
  Object* lostUi = s.create("LostUi", canvas);
  lostUi->addComponent<RectTransform>()->anchoredPosition = {NAN, 0};
  lostUi->addComponent<Image>()->sprite = "circle";
  lostUi->addComponent<Text>()->text = "NaN";

  Log::Capture log;
  s.frame(1 / 60.f);
  panel->setActive(false);  // it covers everything: hide it to see the world under it
  for (float size : {5.0f, 1e-3f, 1e6f}) {
    cam->orthographicSize = size;
    s.frame(1 / 60.f);
  }
  cam->orthographicSize = 5;
  // The cap at the lost line's one finite point is a circle far wider than the view: it is
  // drawn, as it should be. Hidden with the other giants to see the beam.
  for (Object* big : {fxo, huge, &lost->object()}) big->setActive(false);
  s.frame(1 / 60.f);
  // The beam, clipped to the view and not culled, still has its width.
  EXPECT_EQ(pixel(*r, cam->worldToScreen({5, 0}, {320, 180})), 0xffff00u);
  EXPECT_EQ(pixel(*r, cam->worldToScreen({5, 1}, {320, 180})), 0x000000u);
  EXPECT_EQ(log.errors(), 0);
}
