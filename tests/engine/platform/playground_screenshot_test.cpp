#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Joystick.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Device.h"
#include "engine/platform/Presentation.h"
#include "support/temp_dir.h"

using namespace hb;
namespace fs = std::filesystem;

namespace {

struct Png {
  SDL_Surface* s = nullptr;
  explicit Png(const std::string& path) {
    if (SDL_Surface* raw = IMG_Load(path.c_str())) {
      s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~Png() {
    if (s) SDL_FreeSurface(s);
  }
  uint32_t rgb(int x, int y) const {
    auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return (p[0] << 16) | (p[1] << 8) | p[2];
  }
};

}  // namespace

// The sandbox scene loads from data, runs with physics and input, and draws a real picture off
// screen: many colours where the sprites and the UI are, not a blank frame.
TEST(Playground, LoadsRunsAndIsDrawnIntoAScreenshot) {
  Log::setEcho(false);
  std::string root = HB_SOURCE_DIR "/data";
  std::string why;
  Scene scene;
  ASSERT_TRUE(Presentation::loadContent(scene.services(), root, &why)) << why;
  Presentation::Options po;
  po.window = false;
  po.offscreenSize = {960, 480};
  po.sound = false;
  auto pres = Presentation::create(po, scene.services(), &why);
  ASSERT_TRUE(pres) << why;

  auto world = std::make_unique<PhysicsWorld>();
  world->loadLayerMatrix(root + "/physics.json");
  scene.addSystem(std::move(world));
  pres->attach(scene);
  LoadResult loaded = loadScene(scene, root + "/scenes/playground.json");
  ASSERT_TRUE(loaded) << loaded.text();

  // Hold the on-screen stick to the right with a finger for half a second: the face moves.
  Object* pusher = scene.findByName("Pusher");
  ASSERT_TRUE(pusher);
  for (int i = 0; i < 30; ++i) scene.frame(1 / 60.f);
  float x0 = pusher->position().x;
  InputSystem* in = InputSystem::of(scene);
  // The stick's centre: 300 reference units from the bottom-left corner, 480 / 1080 px each.
  Vec2 centre{300 * 480 / 1080.f, 480 - 300 * 480 / 1080.f};
  in->push(InputEvent::pointer(InputEvent::Type::PointerDown, 1, centre));
  in->push(InputEvent::pointer(InputEvent::Type::PointerMove, 1, centre + Vec2{60, 0}));
  for (int i = 0; i < 30; ++i) scene.frame(1 / 60.f);
  EXPECT_GT(scene.findByName("Joystick")->getComponent<Joystick>()->Horizontal(), 0.5f);
  EXPECT_GT(pusher->position().x, x0 + 1.5f);
  in->push(InputEvent::pointer(InputEvent::Type::PointerUp, 1, centre + Vec2{60, 0}));
  scene.frame(1 / 60.f);

  support::TempDir shots("hb-playground");
  fs::path file = shots / "playground.png";
  ASSERT_TRUE(pres->screenshot(scene, file.string()));
  Png png(file.string());
  ASSERT_TRUE(png.s) << IMG_GetError();
  EXPECT_EQ(png.s->w, 960);
  EXPECT_EQ(png.s->h, 480);
  std::set<uint32_t> colours;
  for (int y = 0; y < png.s->h; y += 3)
    for (int x = 0; x < png.s->w; x += 3) colours.insert(png.rgb(x, y) & 0xf0f0f0);
  EXPECT_GT(colours.size(), 40u);
  // The ground's grass runs across the middle of the picture, whatever the camera did.
  int grassRows = 0;
  for (int y = 0; y < png.s->h; ++y) {
    uint32_t c = png.rgb(png.s->w / 2, y);
    int r = c >> 16, g = (c >> 8) & 0xff, b = c & 0xff;
    if (g > r + 30 && g > b + 30) ++grassRows;
  }
  EXPECT_GT(grassRows, 3);
}

TEST(Device, OpensOnlyWebAddressesAndLogsVibrationWithoutAController) {
  Log::Capture log;
  Device device;
  device.vibrate();
  EXPECT_TRUE(log.contains("Vibrate"));
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://x.y/a b",
                          "http://x\ny", "", "ftp://host"})
    EXPECT_FALSE(Device::isWebAddress(bad)) << bad;
  EXPECT_TRUE(Device::isWebAddress("https://example.org/app?id=1"));
  EXPECT_FALSE(device.openUrl("file:///etc/passwd"));
  EXPECT_EQ(log.errors(), 1);
}
