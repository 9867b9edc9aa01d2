// The monkey on every screen there is: thousands of random events (run under the sanitizers by
// `make test`) end without a crash or a report, leave save files that still decode, and are
// recorded so that the same run plays again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "progression/SaveRecords.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

using hb::support::ProgramRun;
using hb::support::runProgram;
namespace fs = std::filesystem;

// Reads the file in binary mode, so the bytes of a record reach the decoder untranslated. A file
// that cannot be opened gives an empty string instead of an error.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Every save file of the folder decodes as the record its name says; prefs.json is JSON.
void expectSavesDecode(const std::string& folder, const std::string& what) {
  // With the error code passed in, a folder that cannot be opened yields an empty range instead of
  // an exception, and nothing is checked.
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    std::string name = e.path().filename().string();
    if (e.path().extension() == ".dat") {
      // The record kind is looked up by the file's stem plus "Data": "Star.dat" is asked for as
      // "StarData".
      auto kind = hb::saves::recordKindFromName(e.path().stem().string() + "Data");
      // A failed assert leaves only this helper, so the files after it go unchecked while the
      // calling test carries on.
      ASSERT_TRUE(kind) << what << ": " << name << " is no save file the game writes";
      auto r = hb::saves::decodeRecord(slurp(e.path()), kind);
      EXPECT_TRUE(r) << what << ": " << name << " no longer decodes: " << r.error();
    } else if (name == "prefs.json") {
      std::string why;
      EXPECT_TRUE(hb::json::readFile(e.path().string(), &why)) << what << ": " << why;
    }
  }
}

class MonkeyScenario : public ::testing::TestWithParam<std::vector<std::string>> {
 protected:
  void SetUp() override { hb::Log::setEcho(false); }
  void TearDown() override { hb::Log::setEcho(true); }
  // The fixture is built anew for each parameter, so no screen starts from saves another one left.
  hb::support::TempDir dir;
};

// Three runs in a row: the bot plays level 1, the monkey then works on the same save folder while
// being recorded, and the recording is replayed and compared with the monkey's run.
TEST_P(MonkeyScenario, ThousandsOfEventsLeaveTheGameAndItsSavesWhole) {
  std::vector<std::string> args = GetParam();
  std::string what;
  // Built before the shared flags are appended, so a failure message names just the screen's own
  // arguments.
  for (const auto& a : args) what += a + " ";
  std::string file = dir / "monkey.replay";
  // The saves of a won level to start from, so that the monkey has records to spoil.
  ProgramRun won = runProgram({"--headless", "--autoplay", "--level", "1", "--frames", "18000",
                               "--seed", "1", "--data-dir", dir / "saves"});
  ASSERT_EQ(won.code, 0) << won.err;
  args.insert(args.end(), {"--headless", "--monkey", "3000", "--seed", "11", "--data-dir",
                           dir / "saves", "--record", file});
  ProgramRun run = runProgram(args);
  ASSERT_EQ(run.code, 0) << what << run.err;
  EXPECT_EQ(run.key("monkey.events"), "3000") << run.out;
  expectSavesDecode(dir / "saves", what);

  // Only the recording is passed: screen, seed and save folder are not repeated on the command
  // line.
  ProgramRun played = runProgram({"--replay", file});
  ASSERT_EQ(played.code, 0) << what << played.err;
  EXPECT_EQ(played.key("hash"), run.key("hash")) << what;
  // The event count is left out on both sides because only the recorded run was started with
  // --monkey; the rest of the summary has to match.
  EXPECT_EQ(played.summaryWithout("monkey.events"), run.summaryWithout("monkey.events"));
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, MonkeyScenario,
                         ::testing::Values(std::vector<std::string>{"--scene", "game"},
                                           std::vector<std::string>{"--level", "1"},
                                           std::vector<std::string>{"--level", "5"},
                                           std::vector<std::string>{"--level", "9"},
                                           std::vector<std::string>{"--level", "3", "--autoplay"},
                                           std::vector<std::string>{"--scene", "headless"},
                                           std::vector<std::string>{"--scene", "weapon_gallery"},
                                           std::vector<std::string>{"--scene", "playground"}));

// Without --headless the run opens a window, and 150 events are asked for over 70 frames.
TEST(Monkey, PlaysInAWindowAndResizesIt) {
  hb::Log::setEcho(false);
  hb::support::TempDir dir;
  std::string file = dir / "window.replay";
  ProgramRun run = runProgram({"--scene", "playground", "--monkey", "150", "--seed", "4",
                               "--frames", "70", "--data-dir", dir / "s", "--record", file});
  ASSERT_EQ(run.code, 0) << run.err;
  std::string text = dir.read("window.replay");
  // The newlines on both sides make this match a whole line, not part of a longer one.
  EXPECT_NE(text.find("\nscreen 1280 640\n"), std::string::npos) << "the window's own size";
  size_t screens = 0;
  // Counts every screen line, the opening size included, so a count of 2 already proves one
  // resize.
  for (size_t at = text.find("\nscreen "); at != std::string::npos;
       at = text.find("\nscreen ", at + 1))
    ++screens;
  EXPECT_GT(screens, 1u) << "and the sizes the monkey gave it";

  // Recorded in a window but replayed headless: the final state must not depend on which of the
  // two is used.
  ProgramRun played = runProgram({"--replay", file, "--headless"});
  ASSERT_EQ(played.code, 0) << played.err;
  EXPECT_EQ(played.key("hash"), run.key("hash"));
  hb::Log::setEcho(true);
}

// The monkey's events depend on its seed alone and leave the game's generator untouched.
TEST(Monkey, TheSameSeedSendsTheSameEvents) {
  hb::Log::setEcho(false);
  hb::support::TempDir dir;
  // Each recording gets its own data folder, so saves from one run cannot influence the next.
  auto record = [&](const std::string& name, const std::string& seed) {
    ProgramRun r =
        runProgram({"--headless", "--scene", "headless", "--monkey", "500", "--seed", seed,
                    "--data-dir", dir / name, "--record", dir / (name + ".replay")});
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a lambda that returns a
    // value.
    EXPECT_EQ(r.code, 0) << r.err;
    return dir.read(name + ".replay");
  };
  std::string a = record("a", "1"), b = record("b", "1"), c = record("c", "2");
  // The whole texts are compared, so a recording must not contain anything that differs between
  // runs, such as the folder's name.
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // Equal recordings could also be poor ones; these three checks make sure that pad, focus and key
  // events all occur among the 500.
  EXPECT_NE(a.find("event pad-added"), std::string::npos);
  EXPECT_NE(a.find("event focus-lost"), std::string::npos);
  EXPECT_NE(a.find("event key-down"), std::string::npos);
  hb::Log::setEcho(true);
}

}  // namespace
