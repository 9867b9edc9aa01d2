#pragma once
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/input/FrameInput.h"
#include "engine/platform/SdlPlatform.h"

namespace hb {

class Renderer;
class AudioDevice;
class AudioMixer;
class SoundBank;
class Device;
class InputSystem;

/// Everything between a scene and the person playing it: the window (or none), drawing, input
/// and sound, and the loop that runs frames in real time.
class Presentation {
 public:
  struct Options {
    /// false: no window (the null platform); drawing only into an off-screen image.
    bool window = true;
    SdlPlatform::Options windowOptions;
    /// Size of the off-screen image without a window, pixels.
    Vec2 offscreenSize{1920, 1080};
    bool sound = true;
  };
  /// nullptr (and `error` says why) when the window cannot be opened. Plays the sounds of
  /// `services` (its mixer and sound bank), which should be the scene's: open() and connect().
  static std::unique_ptr<Presentation> create(const Options& o, Services& services,
                                              std::string* error);
  /// The window (or the off-screen image) alone, touching no scene and no services, so that
  /// it may open while another thread loads the scene. With sound, the sound card that is to
  /// play `mixer` is looked for on a thread of its own from the moment SDL's video is up: where
  /// there is none the attempt alone takes about a tenth of a second. `videoUp` runs then too
  /// (see SdlPlatform::open). connect() follows.
  static std::unique_ptr<Presentation> open(const Options& o, std::shared_ptr<AudioMixer> mixer,
                                            std::string* error,
                                            const std::function<void()>& videoUp = {});
  /// Joins the scene's services once they are loaded: gives the device its platform, and takes
  /// the sound card as soon as the search is over (then, or at the start of a later frame: the
  /// first frames do not wait for it; until then the frame loop keeps the mixer's time). Once
  /// the search is over: with no card the sound bank stops synthesising, and game controllers
  /// start to be taken.
  void connect(Services& services);
  ~Presentation();

  /// Loads data/sprites.json, the sprite sheets in data/sprites/ and data/sounds.json from
  /// `dataRoot` (each only if present) into the sprite library and sound bank of `services`.
  static bool loadContent(Services& services, const std::string& dataRoot, std::string* error);
  /// Adds the input and render systems to the scene (the input system only if it has none).
  void attach(Scene& scene);
  /// Runs frames in real time until the window closes, `maxFrames` frames have run (negative:
  /// no limit) or `filter` ends the run. Each frame's input (the device's events, the window
  /// size, the time since the last frame) passes through `filter` before it is fed to the
  /// scene; a paced frame waits out its own time. The last of `maxFrames` frames is saved to
  /// `screenshot` when given. Returns 0, or 1 if saving failed.
  int run(Scene& scene, long long maxFrames = -1, const std::string& screenshot = "",
          const FrameFilter& filter = {});
  /// Draws the scene now and writes the image as a PNG.
  bool screenshot(Scene& scene, const std::string& path);

  Platform& platform() { return *platform_; }
  Renderer* renderer() { return renderer_.get(); }

 private:
  Presentation() = default;
  void takeFoundSound();
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<Renderer> renderer_;
  struct FoundSound {
    std::unique_ptr<AudioDevice> device;
    std::string whyNot;
  };
  bool sound_ = true;
  std::future<FoundSound> soundSearch_;
  bool soundKnown_ = false;
  std::shared_ptr<SoundBank> sounds_;
  std::unique_ptr<AudioDevice> audio_;
  std::shared_ptr<AudioMixer> mixer_;
  std::shared_ptr<Device> device_;
};

/// For headless runs: draws the scene into an off-screen image in frame `frame` only, and saves
/// it to `path` (the "last frame" screenshot of a run of that many frames).
class HeadlessCapture : public SceneSystem {
 public:
  HeadlessCapture(std::string path, long frame, Vec2 size);
  ~HeadlessCapture() override;
  void render(Scene& scene) override;
  /// Draws the scene as it stands and writes the image now (a run that ended before its
  /// frame: the image is then its last frame).
  void captureNow(Scene& scene);
  /// Whether the image was written (false before that frame or when saving failed).
  bool saved() const { return saved_; }
  bool failed() const { return failed_; }

 private:
  std::string path_;
  long frame_;
  Vec2 size_;
  bool saved_ = false;
  bool failed_ = false;
};

}  // namespace hb
