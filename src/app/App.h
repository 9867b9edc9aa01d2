#pragma once
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "engine/input/FrameInput.h"

namespace hb {

class Scene;
class Services;

/// The hingebrawl program: command line, data, the scene, the loop.
///
/// Game code prepares scenes through hooks registered from its own files, so that nobody edits
/// this one to add a match or a bot:
///   static const bool kHook = (hb::App::addSceneSetup("game", hb::App::Stage::AfterLoad,
///       [](hb::Scene& s, const hb::Options& o, std::string* error) { ...; return true; }), true);
class App {
 public:
  enum class Stage {
    /// The scene is empty: add systems that loaded components need from their first callback.
    BeforeLoad,
    /// Objects are live (onCreate has run), no frame yet: add bots, start matches.
    AfterLoad,
  };
  /// Returns false (and says why in `error`) to stop the run with exit code 2.
  using SceneSetup = std::function<bool(Scene&, const Options&, std::string* error)>;
  /// `scene` is a scene name, or "*" for every scene. Hooks run in registration order.
  static void addSceneSetup(std::string scene, Stage stage, SceneSetup fn);

  /// After the last frame of a run, while the scene still exists: reports such as a
  /// match summary file. Returns false (and says why in `error`) to end with exit code 1.
  using RunEnd = std::function<bool(const Scene&, const Options&, std::string* error)>;
  static void addRunEnd(RunEnd fn);

  /// Extra "key=value" words for the summary line ("" adds nothing).
  using SummaryField = std::function<std::string(const Scene&, const Options&)>;
  static void addSummaryField(SummaryField fn);

  /// Asked after each frame of a headless run: true ends the run early (the summary and the
  /// run-end reports follow as after the last frame). --frames stays the upper bound. A replay
  /// is not asked: it lasts as long as its recording.
  using StopWhen = std::function<bool(const Scene&, const Options&)>;
  static void addStopCondition(StopWhen fn);

  /// Runs whose options this accepts are recorded (to a file in the temp folder, unless
  /// --record names one), and the record is kept when the run fails, so that the failure can
  /// be played again; it is removed when the run goes well.
  using RecordWhen = std::function<bool(const Options&)>;
  static void addRecordOnFailure(RecordWhen fn);

  /// A window run (in place of the fixed-step headless loop), in two steps so that the window
  /// opens while the scene loads.
  class WindowRun {
   public:
    virtual ~WindowRun() = default;
    /// Opens the window, on the main thread (where windows are made) while another thread
    /// loads the scene: touches neither the scene nor its services. Calls `videoUp` once the
    /// display is reached, before the window is made: the loading starts then, so that it does
    /// not slow the display's own start. false: there is no window, and `err` has been told
    /// why; the run then ends with 2 and nothing is kept.
    virtual bool open(const Options& o, std::ostream& err,
                      const std::function<void()>& videoUp) = 0;
    /// Runs the frames of the loaded scene, passing each frame's input through `filter`
    /// (replay, monkey, record); messages go to `err`. Returns 0, or the exit code to end with.
    virtual int run(Scene& scene, const Options& o, const FrameFilter& filter,
                    std::ostream& err) = 0;
  };
  /// Makes the window run of a scene with `services`, on the main thread before the scene
  /// starts loading (so it may take from the services what its window needs). Without one,
  /// window mode says it is missing.
  using WindowRunMaker = std::function<std::unique_ptr<WindowRun>(Services&, const Options&)>;
  static void setWindowRun(WindowRunMaker maker);

  /// The whole program: exit code 0, 2 for a bad command line or bad data, 1 when the run
  /// itself fails (a dump that cannot be written).
  static int main(int argc, char** argv);
  /// Runs parsed options; the summary goes to `out`, messages to `err`. With --replay the run
  /// is the recorded one.
  static int run(const Options& options, std::ostream& out, std::ostream& err);

  /// --data when given; else the source tree's data/ when it exists; else data/ next to the
  /// executable.
  static std::string dataRoot(const Options& options);
  /// The frame time of a headless run, seconds.
  static constexpr float kHeadlessFrameTime = 1.0f / 60.0f;
};

}  // namespace hb
