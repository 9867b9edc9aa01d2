/*
 * Takes the program from its command line to its exit code: options are parsed, a replay may
 * replace them, then one scene is loaded, run frame by frame, hashed and summed up. Other files
 * plug in through registration lists held here as function-local statics, and these must be filled
 * before the run reaches the step that reads them. A run's services outlive its scene, so
 * preferences are flushed after the scene's destruction and the summary is printed last. Problems
 * found while setting up end with 2, failures of the run itself with 1.
 */
#include "app/App.h"

#include <algorithm>
#include <filesystem>
#include <future>
#include <iostream>
#include <limits>
#include <memory>
#include <sstream>
#include <vector>

#include "app/GameVersion.h"
#include "app/ReplayRun.h"
#include "app/RunFeed.h"
#include "app/StateHash.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/DataRoot.h"
#include "engine/data/Json.h"
#include "engine/data/Prefs.h"
#include "engine/data/PrefsSystem.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/Storage.h"
#include "engine/data/TextResources.h"
#include "engine/gfx/SpriteLibrary.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace hb {

namespace fs = std::filesystem;

namespace {

struct Hook {
  std::string scene;
  App::Stage stage;
  App::SceneSetup fn;
};

// Each list is a static inside a function, built at its first use. Registrations made by static
// initialisers in other files therefore find a constructed list, whatever order those files are
// initialised in.
std::vector<Hook>& hooks() {
  static std::vector<Hook> h;
  return h;
}
std::vector<App::RunEnd>& runEnds() {
  static std::vector<App::RunEnd> f;
  return f;
}

std::vector<App::SummaryField>& summaryFields() {
  static std::vector<App::SummaryField> f;
  return f;
}
std::vector<App::StopWhen>& stopConditions() {
  static std::vector<App::StopWhen> f;
  return f;
}
std::vector<App::RecordWhen>& recordOnFailure() {
  static std::vector<App::RecordWhen> f;
  return f;
}
// An empty maker tests false, which is how runScene knows that window mode cannot be offered.
App::WindowRunMaker& windowRunMaker() {
  static App::WindowRunMaker maker;
  return maker;
}

// An error from the file system, such as a missing path, counts as "not a folder" and does not
// throw.
bool isDir(const std::string& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

// Keeps a scene name inside the scenes folder: "menu" passes, while "../menu", "a/b" and the empty
// name are refused. Two dots in a row are refused anywhere, so "a..b" fails as well.
bool plainName(const std::string& n) {
  return !n.empty() && n.find('/') == std::string::npos && n.find('\\') == std::string::npos &&
         n.find("..") == std::string::npos;
}

// For the error message. A folder that cannot be opened yields no entries and so "none"; the names
// are sorted because directory order is unspecified.
std::string knownScenes(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  std::string s;
  for (const auto& n : names) s += (s.empty() ? "" : ", ") + n;
  return s.empty() ? "none" : s;
}

// Calls the setups of one stage in registration order and stops at the first failure, so later
// ones are not called. A setup must not register another while it runs: the list is being walked,
// and growing it could move its elements.
bool runHooks(Scene& scene, const Options& o, App::Stage stage, std::ostream& err) {
  for (const auto& h : hooks()) {
    if (h.stage != stage || (h.scene != "*" && h.scene != o.scene)) continue;
    std::string why;
    if (!h.fn(scene, o, &why)) {
      err << "hingebrawl: setting up scene '" << o.scene << "' failed: " << why << "\n";
      return false;
    }
  }
  return true;
}

bool wantsRecordOnFailure(const Options& o) {
  for (const auto& f : recordOnFailure())
    if (f(o)) return true;
  return false;
}

/// Fills `scene` from the data: its systems, the scene setups around the loading, the loading
/// itself. 0, or the exit code to end with (the reason said on `err`).
int loadScene(Scene& scene, const Options& o, const std::string& root, const std::string& sceneFile,
              std::ostream& err) {
  // Seeded before any setup or loading, so that random draws made there from the scene's generator
  // also follow from the seed.
  scene.random().seed(o.seed);
  scene.name = o.scene;
  scene.addSystem(std::make_unique<PrefsSystem>());
  // Every scene gets its physics world before loading: bodies and colliders join it as
  // they come alive.
  auto physics = std::make_unique<PhysicsWorld>();
  std::string layers = root + "/physics.json";
  if (fs::is_regular_file(layers) && !physics->loadLayerMatrix(layers)) {
    err << "hingebrawl: " << layers << " has errors\n";
    return 2;
  }
  scene.addSystem(std::move(physics));
  if (!runHooks(scene, o, App::Stage::BeforeLoad, err)) return 2;

  // The layer names are looked up in the physics system that the scene now owns. Moving the
  // unique_ptr above handed over ownership without moving the object, so this reference stays good
  // while the loader runs.
  SceneLoader loader(&scene, scene.service<AssetRegistry>());
  // Objects may name their physics layer as physics.json does.
  const LayerMatrix& layerNames = PhysicsWorld::of(scene)->layers();
  loader.nameLayers([&layerNames](std::string_view n) { return layerNames.index(n); });
  // Sprite and sound names in the data must be ones that sprites.json and sounds.json define.
  loader.knowNames("sprite", [&scene](std::string_view n) {
    return scene.service<SpriteLibrary>().has(std::string(n));
  });
  loader.knowNames("sound", [&scene](std::string_view n) {
    return scene.service<SoundBank>().defines(std::string(n));
  });
  if (isDir(root + "/assets")) loader.addAssetDir(root + "/assets");
  loader.addSceneFile(sceneFile);
  LoadResult loaded = loader.run();
  if (!loaded) {
    err << "hingebrawl: the data has errors:\n" << loaded.text();
    return 2;
  }
  if (!runHooks(scene, o, App::Stage::AfterLoad, err)) return 2;
  // A setup may already have added an input system, and that one is kept. The headless loop
  // dereferences the system without a check, so one must exist from here on.
  if (!InputSystem::of(scene)) scene.addSystem(std::make_unique<InputSystem>());

  return 0;
}

/// One run of a scene: `playing` is the replay it plays back, or null.
int runScene(const Options& o, const Replay* playing, std::ostream& out, std::ostream& err) {
  if (!o.headless && !windowRunMaker()) {
    err << "window mode is not built yet; use --headless\n";
    return 2;
  }
  Log::info(game::versionText());
  std::string why;
  // What the run's scene and its tools share: a fresh start of the game, assets loaded anew.
  auto services = std::make_shared<Services>();
  if (!o.dataDir.empty() && !services->get<Storage>().setFolder(o.dataDir, &why)) {
    err << "hingebrawl: --data-dir: " << why << "\n";
    return 2;
  }

  std::string root = App::dataRoot(o);
  if (!isDir(root)) {
    err << "hingebrawl: no data folder at " << root << "\n";
    return 2;
  }
  services->put(std::make_shared<TextResources>(root + "/text"));
  std::string sceneFile = root + "/scenes/" + o.scene + ".json";
  // The name is tested first, so a refused name never has its path looked up on disk.
  if (!plainName(o.scene) || !fs::is_regular_file(sceneFile)) {
    err << "hingebrawl: unknown scene '" << o.scene << "' (no " << sceneFile
        << "); scenes: " << knownScenes(root + "/scenes") << "\n";
    return 2;
  }
  // Recorded from the data folder's state before anything reads it.
  RunFeed feed(o, playing, services->get<Storage>());
  if (!feed.start(wantsRecordOnFailure(o), &why)) {
    err << "hingebrawl: " << why << "\n";
    return 1;
  }

  int code = 0;
  std::string summary;
  {
    // Declared before the window, so the window is destroyed first and may still refer to the
    // scene while it closes.
    Scene scene(services);
    std::unique_ptr<App::WindowRun> window;
    if (o.headless) {
      if (int c = loadScene(scene, o, root, sceneFile, err)) return c;
    } else {
      window = windowRunMaker()(*services, o);
      // The window opens on this thread while another loads the scene: each would take about
      // as long as the other.
      std::ostringstream loadErr, windowErr;
      // Declared after the streams and the scene: a future from std::async waits in its
      // destructor, so even if open() throws, the loading thread has ended before the things it
      // uses are destroyed.
      std::future<int> loading;
      // The guard makes a second call harmless. If open() has already started the loading, the
      // call after it does nothing; otherwise that call starts it.
      auto startLoading = [&] {
        if (!loading.valid())
          loading = std::async(std::launch::async,
                               [&] { return loadScene(scene, o, root, sceneFile, loadErr); });
      };
      bool opened = window->open(o, windowErr, startLoading);
      startLoading();  // when the display could not be reached
      // Waits for the loading thread, after which the scene and loadErr are safe to use here. An
      // exception thrown while loading is thrown again at this point, and so reaches the handler
      // in App::main.
      int loadCode = loading.get();
      // When both the loading and the window failed, the data's errors are the ones reported. Each
      // side wrote to its own stream because the two ran at the same time.
      if (loadCode) {
        err << loadErr.str();
        return loadCode;
      }
      if (!opened) {
        // No window (no display): nothing ran, there is nothing to report or keep.
        err << windowErr.str();
        feed.abandon();
        return 2;
      }
    }

    FrameFilter filter = [&feed](Scene& s, FrameInput& in) { return feed.beforeFrame(s, in); };
    if (o.headless) {
      auto stop = [&] {
        if (playing) return false;
        for (const auto& f : stopConditions())
          if (f(scene, o)) return true;
        return false;
      };
      // A monkey run lasts until its events are sent, unless --frames says otherwise.
      long long frames =
          o.monkey && !o.framesGiven ? std::numeric_limits<long long>::max() : o.frames;
      InputSystem& input = *InputSystem::of(scene);
      // The filter comes first, as it may change the input or end the run before the frame
      // happens. The stop conditions come last: one that first turns true after the tenth frame
      // ends the loop with ten frames run, not eleven. At 1/60 s each, 600 frames feed the scene
      // about 10 seconds.
      for (long long i = 0; i < frames; ++i) {
        FrameInput in;
        in.dt = App::kHeadlessFrameTime;
        if (!filter(scene, in)) break;
        input.feed(in);
        scene.frame(in.dt);
        if (stop()) break;
      }
    } else {
      code = window->run(scene, o, filter, err);
    }

    // One hash serves both the feed and the summary line, taken before the dump and the run-end
    // reports.
    uint64_t hash = StateHash::of(scene);
    if (!feed.endScene(hash, &why)) {
      err << "hingebrawl: " << why << "\n";
      // An earlier non-zero code is kept: 2 from the window run stays 2, and 0 becomes 1.
      code = code ? code : 1;
    }
    if (!o.dump.empty() && !writeJson(scene.dump(), o.dump, &why)) {
      err << "hingebrawl: cannot write the dump " << o.dump << ": " << why << "\n";
      code = 1;
    }
    // A failed report does not stop the ones after it; each is called and each failure gets its
    // own message.
    for (const auto& f : runEnds()) {
      std::string failed;
      if (!f(scene, o, &failed)) {
        err << "hingebrawl: " << failed << "\n";
        code = 1;
      }
    }
    // Put together while the scene still exists, but kept in a string declared outside its block,
    // since printing waits until the scene is gone.
    summary = "frames=" + std::to_string(scene.time().frameCount()) + " scene=" + scene.name +
              " objects=" + std::to_string(scene.liveObjectCount()) +
              " routines=" + std::to_string(scene.runningRoutines()) +
              " seed=" + std::to_string(o.seed) + " hash=" + StateHash::text(hash);
    if (feed.monkeyRun()) summary += " monkey.events=" + std::to_string(feed.monkeyEvents());
    for (const auto& f : summaryFields())
      if (std::string w = f(scene, o); !w.empty()) summary += " " + w;
  }
  // After the scene is gone, so that what its components stored on the way out is kept too.
  if (!services->get<Prefs>().flush()) code = code ? code : 1;
  // Printed even when the code is already non-zero; runs that ended during setup returned earlier
  // and print no summary. The feed has the last word on the exit code.
  out << summary << "\n";
  return feed.finish(code, err);
}

}  // namespace

void App::addSceneSetup(std::string scene, Stage stage, SceneSetup fn) {
  hooks().push_back({std::move(scene), stage, std::move(fn)});
}
void App::addRunEnd(RunEnd fn) {
  runEnds().push_back(std::move(fn));
}

void App::addSummaryField(SummaryField fn) {
  summaryFields().push_back(std::move(fn));
}
void App::addStopCondition(StopWhen fn) {
  stopConditions().push_back(std::move(fn));
}
void App::addRecordOnFailure(RecordWhen fn) {
  recordOnFailure().push_back(std::move(fn));
}
void App::setWindowRun(WindowRunMaker maker) {
  windowRunMaker() = std::move(maker);
}

std::string App::dataRoot(const Options& o) {
  if (!o.dataRoot.empty()) return o.dataRoot;
  return DataRoot::find();
}

int App::run(const Options& o, std::ostream& out, std::ostream& err) {
  if (o.help) {
    out << CommandLine::usage();
    return 0;
  }
  if (o.replay.empty()) {
    if (o.window) {
      err << "hingebrawl: --window goes with --replay (a run without --headless has a window)\n";
      return 2;
    }
    return runScene(o, nullptr, out, err);
  }
  // Must live until runScene returns, because the run reads its options and its recording by
  // reference and pointer.
  ReplayRun replay;
  std::string why;
  if (!replay.prepare(o, &why)) {
    err << "hingebrawl: " << why << "\n";
    return 2;
  }
  return runScene(replay.options(), &replay.replay(), out, err);
}

int App::main(int argc, char** argv) {
  ParseResult parsed = CommandLine::parse(argc, argv);
  if (parsed.exitCode != 0) {
    std::cerr << parsed.message << "\n";
    return parsed.exitCode;
  }
  try {
    return run(parsed.options, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "hingebrawl: stopped by an internal error: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace hb
