// A pinned headless run: the bot plays Beginner 1 from a fresh data folder with a fixed seed,
// and the state it ends in (every body's transform, the summary's hash) must be the one pinned
// here. A change that makes the game play differently (physics, a fighter's rules, the bot,
// the level data, the order things update in) shows up as a new hash; pin the new value only
// once the change is meant, and say why in the commit.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

using hb::support::ProgramRun;
using hb::support::runProgram;

constexpr const char* kPinnedHash = "f030e2568cbd73b5";

TEST(GoldenRun, BeginnerOneWithTheBotEndsInThePinnedState) {
  hb::Log::setEcho(false);
  hb::support::TempDir dir;
  auto run = [&](const std::string& folder) {
    return runProgram({"--headless", "--autoplay", "--level", "1", "--frames", "900", "--seed", "7",
                       "--data-dir", dir / folder});
  };
  ProgramRun first = run("a"), second = run("b");
  hb::Log::setEcho(true);
  ASSERT_EQ(first.code, 0) << first.err;
  ASSERT_EQ(second.code, 0) << second.err;
  EXPECT_EQ(first.key("hash"), second.key("hash")) << "the same seed played differently";
  EXPECT_EQ(first.key("hash"), kPinnedHash) << first.out;
}

}  // namespace
