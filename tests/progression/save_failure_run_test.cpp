// Whole runs of the game whose progress cannot reach the disk: the player is told on screen,
// the log says it once, and a headless run ends with exit code 1.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/SaveProblemNotice.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/FolderLock.h"
#include "engine/data/Storage.h"
#include "engine/gfx/NoticeBanner.h"
#include "matches/StarController.h"
#include "support/temp_dir.h"

namespace hb {
namespace {

namespace fs = std::filesystem;

// Set by the test that wants its run's data folder to stop taking writes once the scene is up.
std::string g_breakFolder;
bool g_bannerShowing = false;

const bool kHooks = [] {
  App::addSceneSetup("*", App::Stage::AfterLoad, [](Scene& s, const Options&, std::string*) {
    if (g_breakFolder.empty()) return true;
    // The folder replaced by a plain file: no write can land there, whoever runs the test.
    fs::rename(g_breakFolder, g_breakFolder + "-moved");
    std::ofstream(g_breakFolder) << "not a folder";
    // The game saves as it goes: the stars after each of three screens, say.
    if (auto* stars = s.findObjectOfType<StarController>())
      for (int i = 0; i < 3; ++i) stars->SaveStar();
    return true;
  });
  App::addRunEnd([](const Scene& s, const Options&, std::string*) {
    auto* banner = s.findObjectOfType<NoticeBanner>();
    g_bannerShowing = banner && banner->showing();
    return true;
  });
  return true;
}();

struct GameRun {
  int code = 0;
  std::string err;
};

GameRun runGame(const std::vector<std::string>& args) {
  ParseResult parsed = CommandLine::parse(args);
  EXPECT_EQ(parsed.exitCode, 0) << parsed.message;
  std::ostringstream out, err;
  GameRun r;
  r.code = App::run(parsed.options, out, err);
  r.err = err.str();
  return r;
}

// The colour at a point of the strip the notice draws (its left margin, clear of the text).
struct Shot {
  int r = 0, g = 0, b = 0;
  explicit Shot(const std::string& png) {
    SDL_Surface* raw = IMG_Load(png.c_str());
    if (!raw) return;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    int x = s->w / 20 + 4, y = static_cast<int>(s->h * NoticeBanner().top) + 4;
    auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    r = p[0], g = p[1], b = p[2];
    SDL_FreeSurface(s);
  }
  bool bannerRed() const { return r > 80 && r > 2 * g && r > 2 * b; }
};

TEST(SaveFailureRun, FolderThatTakesNoWritesIsToldOnScreenLoggedOnceAndFailsTheRun) {
  Log::setEcho(false);
  support::TempDir dir("hb-save-run");
  std::string data = dir / "save", shot = dir / "shot.png";
  auto args = [&](const std::string& png) {
    return std::vector<std::string>{"--headless", "--scene", "game",         "--frames", "30",
                                    "--data-dir", data,      "--screenshot", png};
  };

  // A healthy run first: no notice, exit 0.
  GameRun healthy = runGame(args(dir / "healthy.png"));
  ASSERT_EQ(healthy.code, 0) << healthy.err;
  EXPECT_FALSE(g_bannerShowing);
  EXPECT_FALSE(Shot(dir / "healthy.png").bannerRed());

  Log::Capture log;
  g_breakFolder = data;
  GameRun broken = runGame(args(shot));
  g_breakFolder.clear();
  fs::remove(data);
  fs::rename(data + "-moved", data);

  EXPECT_EQ(broken.code, 1);
  EXPECT_NE(broken.err.find("progress was not saved"), std::string::npos) << broken.err;
  // Three saves failed; one line says so.
  EXPECT_EQ(log.count("Save File Not Written in "), 1);
  EXPECT_TRUE(log.contains("Save File Not Written in " + data + "/Star.dat"));
  EXPECT_TRUE(g_bannerShowing);
  Shot s(shot);
  EXPECT_TRUE(s.bannerRed()) << s.r << "," << s.g << "," << s.b;
}

// The notice comes once per run of failures, its reminder stays while writes keep failing and
// goes with the first one that gets through; the next failure is news again.
TEST(SaveFailureRun, NoticeComesOncePerProblemAndItsReminderGoesWithTheNextSave) {
  Log::setEcho(false);
  support::TempDir dir("hb-save-run");
  Scene scene;
  Storage& storage = scene.service<Storage>();
  ASSERT_TRUE(storage.setFolder(dir.path()));
  scene.addSystem(std::make_unique<SaveProblemNotice>(storage));
  std::string moved = dir.path() + "-moved", file = storage.pathOf("/Star.dat");
  auto breakFolder = [&] {
    fs::rename(dir.path(), moved);
    std::ofstream(dir.path()) << "not a folder";
  };
  auto mendFolder = [&] {
    fs::remove(dir.path());
    fs::rename(moved, dir.path());
  };
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) scene.frame(App::kHeadlessFrameTime);
  };
  scene.frame(App::kHeadlessFrameTime);
  EXPECT_EQ(scene.findObjectOfType<NoticeBanner>(), nullptr) << "nothing to tell yet";

  breakFolder();
  storage.write(file, "stars");
  frames(1);
  NoticeBanner* banner = scene.findObjectOfType<NoticeBanner>();
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->showing());
  EXPECT_EQ(banner->lines.at(0), "Progress cannot be saved");
  // More failures of the same run: no new notice; the reminder follows the notice's time.
  frames(static_cast<int>(SaveProblemNotice::kSeconds * 60) + 2);
  for (int i = 0; i < 3; ++i) storage.write(file, "stars");
  frames(1);
  EXPECT_FALSE(banner->showing());
  EXPECT_TRUE(banner->reminding());

  mendFolder();
  EXPECT_TRUE(storage.write(file, "stars"));
  frames(1);
  EXPECT_FALSE(banner->showing() || banner->reminding());

  breakFolder();
  storage.write(file, "more stars");
  frames(1);
  EXPECT_TRUE(banner->showing());
  mendFolder();
}

// ---- a second copy of the game, as its own process --------------------------------------

const fs::path kGame = fs::path(HB_BUILD_DIR) / "hingebrawl";

GameRun spawn(const std::string& args) {
  GameRun r{-1, {}};
  FILE* p = popen(("'" + kGame.string() + "' " + args + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.err.append(buf, n);
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(SaveFailureRun, SecondCopyOnTheFolderWritesNothingAndFailsTheRun) {
  if (!fs::exists(kGame)) GTEST_SKIP() << kGame << " is not built";
  support::TempDir dir("hb-save-run");
  // A damaged save: taking the folder moves it aside (a write the second copy must not do).
  std::ofstream(dir / "Star.dat") << "not a record";
  std::string args = "--headless --scene game --frames 30 --data-dir '" + dir.path() + "'";

  // This process is the first copy: it holds the folder.
  int fd = ::open((dir / FolderLock::kFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  GameRun second = spawn(args);
  ::close(fd);
  EXPECT_EQ(second.code, 1) << second.err;
  EXPECT_NE(second.err.find("is in use by another copy of the game"), std::string::npos)
      << second.err;
  EXPECT_NE(second.err.find("nothing was saved"), std::string::npos) << second.err;
  EXPECT_EQ(dir.read("Star.dat"), "not a record");
  EXPECT_FALSE(fs::exists(dir / "Star.dat.damaged"));

  // Alone on the folder the same run is a normal one.
  GameRun alone = spawn(args);
  EXPECT_EQ(alone.code, 0) << alone.err;
  EXPECT_TRUE(fs::exists(dir / "Star.dat.damaged"));
}

}  // namespace
}  // namespace hb
