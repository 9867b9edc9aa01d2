#include "engine/platform/Presentation.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/SpriteLibrary.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AudioDevice.h"
#include "engine/platform/Device.h"
#include "engine/platform/NullPlatform.h"

namespace hb {

std::unique_ptr<Presentation> Presentation::create(const Options& o, Services& services,
                                                   std::string* error) {
  auto p = open(o, services.share<AudioMixer>(), error);
  if (p) p->connect(services);
  return p;
}

std::unique_ptr<Presentation> Presentation::open(const Options& o,
                                                 std::shared_ptr<AudioMixer> mixer,
                                                 std::string* error,
                                                 const std::function<void()>& videoUp) {
  std::unique_ptr<Presentation> p(new Presentation());
  p->sound_ = o.sound;
  p->mixer_ = std::move(mixer);
  if (o.window) {
    Presentation* self = p.get();
    auto lookForSound = [self, &videoUp] {
      if (videoUp) videoUp();
      if (!self->sound_) return;
      self->soundSearch_ = std::async(std::launch::async, [mixer = self->mixer_] {
        FoundSound s;
        s.device = AudioDevice::open(mixer, &s.whyNot);
        // SDL keeps its error text per thread and frees it by itself only on threads it made.
        SDL_TLSCleanup();
        return s;
      });
    };
    auto sdl = SdlPlatform::open(o.windowOptions, error, lookForSound);
    if (!sdl) return nullptr;
    p->renderer_ = std::make_unique<Renderer>(sdl->renderer());
    p->platform_ = std::move(sdl);
  } else {
    p->platform_ = std::make_unique<NullPlatform>(o.offscreenSize);
    p->renderer_ = Renderer::createOffscreen(static_cast<int>(o.offscreenSize.x),
                                             static_cast<int>(o.offscreenSize.y));
    if (!p->renderer_) {
      if (error) *error = "cannot make an off-screen image to draw into";
      return nullptr;
    }
  }
  return p;
}

void Presentation::connect(Services& services) {
  sounds_ = services.share<SoundBank>();
  device_ = services.share<Device>();
  device_->setPlatform(platform_.get());
  if (!soundSearch_.valid() && sound_ && !audio_) audio_ = AudioDevice::open(mixer_);
  takeFoundSound();
}

void Presentation::takeFoundSound() {
  if (soundSearch_.valid()) {
    if (soundSearch_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    FoundSound found = soundSearch_.get();
    audio_ = std::move(found.device);
    if (!audio_) Log::info(found.whyNot);
  }
  if (soundKnown_) return;
  soundKnown_ = true;
  // With no sound card nothing is heard: the clips only keep time.
  if (!audio_ && sounds_) sounds_->setSynthesis(false);
  // Only now: the frame would otherwise wait while a failed search stops SDL's sound again.
  if (auto* sdl = dynamic_cast<SdlPlatform*>(platform_.get())) sdl->openPads();
}

Presentation::~Presentation() {
  // The search, and SDL's sound start and stop in it, end before the window and video go.
  if (soundSearch_.valid()) soundSearch_.get();
  if (device_ && device_->platform() == platform_.get()) device_->setPlatform(nullptr);
  audio_.reset();
  renderer_.reset();
  platform_.reset();
}

bool Presentation::loadContent(Services& services, const std::string& root, std::string* error) {
  namespace fs = std::filesystem;
  std::string sounds = root + "/sounds.json";
  if (!services.get<SpriteLibrary>().loadDataRoot(root, error)) return false;
  if (fs::exists(sounds) && !services.get<SoundBank>().loadFile(sounds, error)) return false;
  return true;
}

void Presentation::attach(Scene& scene) {
  if (!InputSystem::of(scene)) scene.addSystem(std::make_unique<InputSystem>());
  InputSystem::of(scene)->setScreenSize(platform_->screenSize());
  if (!RenderSystem::of(scene)) scene.addSystem(std::make_unique<RenderSystem>(*renderer_));
}

int Presentation::run(Scene& scene, long long maxFrames, const std::string& shot,
                      const FrameFilter& filter) {
  attach(scene);
  InputSystem& in = *InputSystem::of(scene);
  auto* sdl = dynamic_cast<SdlPlatform*>(platform_.get());
  Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  // Events that came while the game was in the background wait for the next frame.
  std::vector<InputEvent> pending;
  std::optional<Vec2> asked;
  int code = 0;
  for (long long n = 0; maxFrames < 0 || n < maxFrames; ++n) {
    if (!soundKnown_) takeFoundSound();
    if (!platform_->pollEvents(pending)) break;
    if (platform_->suspended()) {
      // In the background on a phone: no frames, no time passing.
      SDL_Delay(50);
      last = SDL_GetPerformanceCounter();
      --n;
      continue;
    }
    Uint64 now = SDL_GetPerformanceCounter();
    FrameInput frame;
    frame.dt = std::min(static_cast<float>(static_cast<double>(now - last) / freq), 0.25f);
    frame.events.swap(pending);
    frame.screen = platform_->screenSize();
    last = now;
    Vec2 size = *frame.screen;
    if (filter && !filter(scene, frame)) break;
    // The window follows a size the filter chose (a monkey's resize, a replay's window).
    if (frame.screen && (frame.screen->x != size.x || frame.screen->y != size.y) &&
        (!asked || asked->x != frame.screen->x || asked->y != frame.screen->y))
      platform_->resize(*frame.screen);
    asked = frame.screen;
    in.feed(frame);
    scene.frame(frame.dt);
    bool lastFrame = maxFrames > 0 && n + 1 == maxFrames;
    if (lastFrame && !shot.empty() && !renderer_->savePng(shot)) code = 1;
    platform_->present();
    if (!audio_) mixer_->advance(frame.dt, SoundBank::kSampleRate);
    if (lastFrame) break;  // nothing follows to pace
    // A paced frame lasts the time it stands for. Without vsync (a software renderer) the loop
    // would spin otherwise: hold it near 60 frames a second.
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
    double wanted = frame.paced ? frame.dt : (!sdl || !sdl->vsync()) ? 1.0 / 60 : 0;
    if (spent < wanted) SDL_Delay(static_cast<Uint32>((wanted - spent) * 1000));
  }
  return code;
}

bool Presentation::screenshot(Scene& scene, const std::string& path) {
  attach(scene);
  RenderSystem::of(scene)->draw(scene);
  return renderer_->savePng(path);
}

HeadlessCapture::HeadlessCapture(std::string path, long frame, Vec2 size)
    : path_(std::move(path)), frame_(frame), size_(size) {}

HeadlessCapture::~HeadlessCapture() = default;

void HeadlessCapture::render(Scene& scene) {
  if (saved_ || failed_ || scene.time().frameCount() != frame_) return;
  captureNow(scene);
}

void HeadlessCapture::captureNow(Scene& scene) {
  if (saved_ || failed_) return;
  auto r = Renderer::createOffscreen(static_cast<int>(size_.x), static_cast<int>(size_.y));
  if (!r) {
    failed_ = true;
    return;
  }
  RenderSystem rs(*r);
  rs.draw(scene);
  saved_ = r->savePng(path_);
  failed_ = !saved_;
  if (saved_) Log::info("screenshot saved to " + path_);
}

}  // namespace hb
