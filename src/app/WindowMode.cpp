// The window run of hingebrawl, and screenshots: the presentation layer plugged into the app.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <thread>

#include "app/App.h"
#include "app/CommandLine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/gfx/SpriteLibrary.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Presentation.h"

namespace hb {
namespace {

constexpr const char* kScreenshotFlag = "--screenshot";
constexpr const char* kShotSizeFlag = "--shot-size";
// Off-screen image size of a headless screenshot (a landscape phone's proportions).
constexpr Vec2 kHeadlessShotSize{1920, 1080};

/// Where a window run keeps the sprites it made: $XDG_CACHE_HOME/hingebrawl/sprites, or
/// ~/.cache/hingebrawl/sprites; none without either variable.
std::string spriteCacheFolder() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
    return std::string(xdg) + "/hingebrawl/sprites";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.cache/hingebrawl/sprites";
  return "";
}

// "2160x1080" -> {2160, 1080}; {0, 0} when it is not a size.
Vec2 parseSize(const std::string& v) {
  int w = 0, h = 0;
  char x = 0, rest = 0;
  if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X'))
    return {};
  if (w < 16 || h < 16 || w > 8192 || h > 8192) return {};
  return {static_cast<float>(w), static_cast<float>(h)};
}

/// The game's window: opened while the scene loads, joined to it once it has.
class GameWindow : public App::WindowRun {
 public:
  explicit GameWindow(std::shared_ptr<AudioMixer> mixer) : mixer_(std::move(mixer)) {}

  bool open(const Options&, std::ostream& err, const std::function<void()>& videoUp) override {
    Presentation::Options po;
    po.window = true;
    std::string why;
    presentation_ = Presentation::open(po, mixer_, &why, videoUp);
    if (!presentation_)
      err << "hingebrawl: " << why << "; without a display, run with --headless\n";
    return presentation_ != nullptr;
  }

  int run(Scene& scene, const Options& o, const FrameFilter& filter, std::ostream&) override {
    presentation_->connect(scene.services());
    // --frames bounds the run when given, and so does a screenshot (of frame --frames);
    // otherwise it lasts until the window closes.
    std::string shot = o.value(kScreenshotFlag);
    bool bounded = o.framesGiven || !shot.empty();
    // Once the first frame is on screen, the sprites it did not draw are read in the background.
    bool readingAhead = false;
    FrameFilter firstFrameThen = [&](Scene& s, FrameInput& in) {
      if (!readingAhead && s.time().frameCount() > 0) {
        readingAhead = true;
        s.service<SpriteLibrary>().readCachedInBackground();
      }
      return !filter || filter(s, in);
    };
    return presentation_->run(scene, bounded ? o.frames : -1, shot, firstFrameThen);
  }

 private:
  std::shared_ptr<AudioMixer> mixer_;
  std::unique_ptr<Presentation> presentation_;
};

const bool kRegistered = [] {
  CommandLine::addFlag({kScreenshotFlag,
                        "FILE",
                        "save the last frame as a PNG (the window's, or drawn off-screen with "
                        "--headless)",
                        {},
                        false});
  CommandLine::addFlag({kShotSizeFlag, "WxH",
                        "size of a headless screenshot in pixels, default 1920x1080",
                        [](Options& o, const std::string& v) -> std::string {
                          if (parseSize(v).x == 0) return "expects a size such as 2160x1080";
                          o.extra[kShotSizeFlag] = v;
                          return "";
                        },
                        false});
  App::setWindowRun([](Services& services, const Options&) -> std::unique_ptr<App::WindowRun> {
    return std::make_unique<GameWindow>(services.share<AudioMixer>());
  });
  App::addSceneSetup("*", App::Stage::BeforeLoad, [](Scene& s, const Options& o, std::string* e) {
    if (!Presentation::loadContent(s.services(), App::dataRoot(o), e)) return false;
    // Nothing is heard headless: sounds keep their length but are never synthesised.
    s.service<SoundBank>().setSynthesis(!o.headless);
    // Sprites no cache holds are made while the scene loads and the window opens; cached ones
    // are read as the first frame asks for them, the rest once it is on screen (GameWindow).
    if (!o.headless) {
      if (std::string cache = spriteCacheFolder(); !cache.empty())
        s.service<SpriteLibrary>().setCacheFolder(cache);
      int spare = static_cast<int>(std::thread::hardware_concurrency()) - 1;
      s.service<SpriteLibrary>().rasteriseInBackground(std::clamp(spare, 1, 4), true);
    }
    // Headless runs see the same input system (with no events), so game code behaves alike.
    if (!InputSystem::of(s)) s.addSystem(std::make_unique<InputSystem>());
    if (o.headless && o.has(kScreenshotFlag))
      s.addSystem(std::make_unique<HeadlessCapture>(
          o.value(kScreenshotFlag), static_cast<long>(o.frames),
          o.has(kShotSizeFlag) ? parseSize(o.value(kShotSizeFlag)) : kHeadlessShotSize));
    return true;
  });
  // A headless screenshot that could not be drawn or written fails the run, like a bad dump.
  // A run that ended before --frames (a bot's stop) is drawn as it stands: its last frame.
  App::addRunEnd([](const Scene& s, const Options& o, std::string* e) {
    auto* capture = s.system<HeadlessCapture>();
    if (!o.headless || !capture) return true;
    capture->captureNow(const_cast<Scene&>(s));
    if (capture->saved()) return true;
    *e = "cannot write the screenshot " + o.value(kScreenshotFlag);
    return false;
  });
  // The playground is a physics sandbox: it needs a world.
  App::addSceneSetup("playground", App::Stage::BeforeLoad,
                     [](Scene& s, const Options& o, std::string*) {
                       if (PhysicsWorld::of(s)) return true;
                       auto world = std::make_unique<PhysicsWorld>();
                       world->loadLayerMatrix(App::dataRoot(o) + "/physics.json");
                       s.addSystem(std::move(world));
                       return true;
                     });
  return true;
}();

}  // namespace
}  // namespace hb
