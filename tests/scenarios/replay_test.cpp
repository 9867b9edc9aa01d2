// Runs recorded and played back: the same seed, input and frame times give the same end state
// (every body's transform, as the summary's hash), headless or from a window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <utility>

#include "app/Replay.h"
#include "engine/core/Log.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

using hb::support::ProgramRun;
using hb::support::runProgram;
namespace fs = std::filesystem;

class ReplayScenario : public ::testing::Test {
 protected:
  void SetUp() override { hb::Log::setEcho(false); }
  void TearDown() override { hb::Log::setEcho(true); }
  hb::support::TempDir dir;
};

TEST_F(ReplayScenario, ABotRunPlaysBackToTheSameHashAndSummary) {
  std::string file = dir / "bot.replay";
  ProgramRun rec = runProgram({"--headless", "--autoplay", "--level", "1", "--frames", "18000",
                               "--seed", "2", "--data-dir", dir / "saves", "--record", file});
  ASSERT_EQ(rec.code, 0) << rec.err;
  ASSERT_EQ(rec.key("hash").size(), 16u) << rec.out;
  ASSERT_EQ(rec.key("result"), "victory") << rec.out;

  // The saves the first run wrote are in the second recording, and played back from it.
  ProgramRun again = runProgram({"--headless", "--autoplay", "--level", "1", "--frames", "18000",
                                 "--seed", "2", "--data-dir", dir / "saves", "--record", file});
  ASSERT_EQ(again.code, 0) << again.err;
  std::string why;
  auto replay = hb::Replay::read(file, &why);
  ASSERT_TRUE(replay) << why;
  EXPECT_FALSE(replay->saves.empty());

  ProgramRun played = runProgram({"--replay", file});
  ASSERT_EQ(played.code, 0) << played.err;
  EXPECT_EQ(played.out, again.out);

  // A replay that does not come back to the recorded state says so and fails.
  std::string text = dir.read("bot.replay");
  size_t end = text.rfind("end ");
  std::string altered =
      text.substr(0, end) + "end " + std::to_string(replay->frames.size()) + " 0000000000000000\n";
  std::string other = dir.write("other.replay", altered);
  ProgramRun off = runProgram({"--replay", other});
  EXPECT_EQ(off.code, 1);
  EXPECT_NE(off.err.find("ended in another state than the recorded run: hash " + again.key("hash") +
                         ", recorded 0000000000000000"),
            std::string::npos)
      << off.err;
}

// The window's frame times vary from frame to frame; the replay steps by the recorded ones, so
// the headless replay ends where the window run did, and a plain headless run does not.
TEST_F(ReplayScenario, AWindowRunReplaysHeadlessToTheSameState) {
  std::string file = dir / "window.replay";
  ProgramRun win = runProgram({"--autoplay", "--level", "1", "--frames", "40", "--seed", "1",
                               "--data-dir", dir / "w", "--record", file});
  ASSERT_EQ(win.code, 0) << win.err;
  EXPECT_EQ(win.key("frames"), "40") << "--frames bounds a window run";

  std::string why;
  auto replay = hb::Replay::read(file, &why);
  ASSERT_TRUE(replay) << why;
  std::set<float> times;
  for (const auto& f : replay->frames) times.insert(f.dt);
  EXPECT_GT(times.size(), 1u) << "the window's frame times vary";
  EXPECT_EQ(times.count(1 / 60.0f), 0u) << "and are not the headless step";
  for (const char* option : {"--level=1", "--autoplay", "--seed=1"})
    EXPECT_NE(std::find(replay->options.begin(), replay->options.end(), option),
              replay->options.end())
        << option;

  ProgramRun played = runProgram({"--replay", file, "--headless"});
  ASSERT_EQ(played.code, 0) << played.err;
  EXPECT_EQ(played.out, win.out);

  ProgramRun fixedStep = runProgram({"--headless", "--autoplay", "--level", "1", "--frames", "40",
                                     "--seed", "1", "--data-dir", dir / "h"});
  ASSERT_EQ(fixedStep.code, 0) << fixedStep.err;
  EXPECT_NE(fixedStep.key("hash"), win.key("hash"));
}

// A bot run that fails keeps its replay and says where; one that goes well leaves nothing.
TEST_F(ReplayScenario, AFailingBotRunKeepsItsReplay) {
  hb::Log::Capture log;
  auto recordedTo = [&] {
    for (const auto& l : log.lines())
      if (l.text.rfind("recording the run to ", 0) == 0) return l.text.substr(21);
    return std::string();
  };
  ProgramRun good = runProgram({"--headless", "--autoplay", "--level", "1", "--frames", "120",
                                "--seed", "1", "--data-dir", dir / "a"});
  ASSERT_EQ(good.code, 0) << good.err;
  std::string goodFile = recordedTo();
  ASSERT_FALSE(goodFile.empty());
  EXPECT_FALSE(fs::exists(goodFile));
  EXPECT_EQ(good.err.find("replay"), std::string::npos) << good.err;

  log.clear();
  // The summary file cannot be written: a run-end check fails.
  ProgramRun bad =
      runProgram({"--headless", "--autoplay", "--level", "1", "--frames", "120", "--seed", "1",
                  "--data-dir", dir / "b", "--summary", dir / "no/such/dir/s.json"});
  ASSERT_EQ(bad.code, 1);
  std::string kept = recordedTo();
  ASSERT_TRUE(fs::exists(kept)) << bad.err;
  EXPECT_NE(bad.err.find("the replay of this run is kept in " + kept), std::string::npos)
      << bad.err;
  ProgramRun played = runProgram({"--replay", kept});
  EXPECT_EQ(played.code, 0) << played.err;
  EXPECT_EQ(played.key("hash"), bad.key("hash"));
  fs::remove(kept);
}

// A run that dies leaves the frames up to its last one: they play, without an end to compare.
TEST_F(ReplayScenario, AReplayCutShortByACrashStillPlays) {
  std::string file = dir / "full.replay";
  ProgramRun rec = runProgram({"--headless", "--scene", "headless", "--frames", "90", "--monkey",
                               "200", "--data-dir", dir / "s", "--record", file});
  ASSERT_EQ(rec.code, 0) << rec.err;
  std::string text = dir.read("full.replay");
  std::string cut = dir.write("cut.replay", text.substr(0, text.find("frame 61 ")));
  ProgramRun played = runProgram({"--replay", cut});
  ASSERT_EQ(played.code, 0) << played.err;
  EXPECT_EQ(played.key("frames"), "60");
}

/// Runs the built program with `env` in front (an env(1) command line); its output and code.
std::pair<int, std::string> runExecutable(const std::string& env, const std::string& args) {
  std::string cmd =
      "env " + env + " ASAN_OPTIONS=detect_leaks=0 " HB_BUILD_DIR "/hingebrawl " + args + " 2>&1";
  std::string text;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {-1, "cannot start " + cmd};
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) text.append(buf, n);
  int status = pclose(p);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

// Without a display a window run says so and stops, instead of running unseen; a driver asked
// for by name is used, and --frames ends the run. (The program itself, so that the display
// libraries it loads stay out of this process.)
TEST_F(ReplayScenario, NoDisplayStopsAWindowRunAndNamesHeadless) {
  ASSERT_TRUE(fs::exists(HB_BUILD_DIR "/hingebrawl")) << "build the program first";
  const std::string noDisplay =
      "-u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy";
  auto [code, text] = runExecutable(noDisplay, "--scene headless --data-dir " + (dir / "d"));
  EXPECT_EQ(code, 2) << text;
  EXPECT_NE(text.find("no display found"), std::string::npos) << text;
  EXPECT_NE(text.find("run with --headless"), std::string::npos) << text;
  EXPECT_EQ(text.find("frames="), std::string::npos) << text;

  auto [asked, shown] = runExecutable(noDisplay + " SDL_VIDEODRIVER=offscreen",
                                      "--scene headless --frames 3 --data-dir " + (dir / "d"));
  EXPECT_EQ(asked, 0) << shown;
  EXPECT_NE(shown.find("frames=3 scene=headless"), std::string::npos) << shown;
}

// A window opens while its scene loads: bad data still ends the run with the data's own
// message, whether or not the window could open, and nothing runs.
TEST_F(ReplayScenario, BadDataInAWindowRunIsReportedAsTheDatas) {
  const std::string noDisplay =
      "-u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy";
  dir.write("data/scenes/broken.json", R"({"objects": [{"name": "A", "colour": 3}]})");
  std::string args =
      "--scene broken --frames 3 --data " + (dir / "data") + " --data-dir " + (dir / "d");
  for (std::string display : {"", " SDL_VIDEODRIVER=offscreen"}) {
    auto [code, text] = runExecutable(noDisplay + display, args);
    EXPECT_EQ(code, 2) << display << ": " << text;
    EXPECT_NE(text.find("broken.json: object 'A': unknown key 'colour'"), std::string::npos)
        << display << ": " << text;
    EXPECT_EQ(text.find("no display found"), std::string::npos) << display << ": " << text;
    EXPECT_EQ(text.find("frames="), std::string::npos) << display << ": " << text;
  }
}

}  // namespace
